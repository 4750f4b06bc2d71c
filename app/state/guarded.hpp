// A value behind a mutex that becomes unusable ("poisoned") when a holder leaves by an
// exception, so that nobody goes on with a value left half-changed. lock() answers
// nullopt once poisoned; callers turn that into their fixed error. Any thread.
#pragma once

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace clarova::app {

template <class T>
class Guarded {
 public:
  class Access {
   public:
    Access(Guarded& owner) : owner_(&owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}
    Access(Access&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)), lock_(std::move(other.lock_)), exceptions_(other.exceptions_) {}
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    Access& operator=(Access&&) = delete;
    ~Access() {
      if (owner_ != nullptr && std::uncaught_exceptions() > exceptions_) owner_->poisoned_ = true;
    }
    T& operator*() { return owner_->value_; }
    T* operator->() { return &owner_->value_; }

   private:
    Guarded* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  // Holds the lock until the Access ends; nullopt when an earlier holder failed.
  std::optional<Access> lock() {
    Access access(*this);
    if (poisoned_) return std::nullopt;
    return std::optional<Access>(std::move(access));
  }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;  // only read and written with mutex_ held
  T value_{};
};

}  // namespace clarova::app
