// Placeholder: the SDL host is being written.
int main() { return 0; }
