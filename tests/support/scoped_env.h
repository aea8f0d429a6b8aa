// ScopedEnv: sets an environment variable (or unsets it, for no value) for its scope, and puts
// back what was there before when it goes: the old value, or no variable at all when it was
// unset. Nest several for several variables; they restore in reverse order.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace regolith {

class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = getenv(name_.c_str())) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) const {
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace regolith
