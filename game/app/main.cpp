#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("fennmoor: starts, prints a summary and exits.");
            return 0;
        }
    }
    std::puts("fennmoor: nothing to run yet.");
    return 0;
}
