// Placeholder: the headless host is being written.
namespace lw {}
