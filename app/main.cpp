#include <cstdio>

int main() {
  std::puts("garrison " GARRISON_VERSION);
  return 0;
}
