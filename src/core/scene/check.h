#pragma once
// Always-on programming-error checks (kept in release builds: a bad handle must never
// turn into a silent wild pointer).
#include <cstdio>
#include <cstdlib>

#define REGOLITH_CHECK(cond, msg)                                                             \
  do {                                                                                        \
    if (!(cond)) {                                                                            \
      std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)
