// Placeholder: the SDL host is being written.
namespace lw {}
