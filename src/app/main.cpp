#include <cstdio>

int main() {
    std::puts("Tavorine");
    return 0;
}
