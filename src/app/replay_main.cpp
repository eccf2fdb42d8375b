// Placeholder: the replay runner is being written.
int main() { return 0; }
