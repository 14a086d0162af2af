// An optional value kept on the heap, for a large field that few records fill: a record without
// it holds one pointer rather than the room of the whole value. It reads and compares like a
// std::optional, and a copy copies the value.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace plimsy {

template <class T>
class BoxedOptional {
public:
    BoxedOptional() = default;
    BoxedOptional(std::nullopt_t) {}
    BoxedOptional(T value) : value_(std::make_unique<T>(std::move(value))) {}
    BoxedOptional(const std::optional<T>& value) : value_(value ? std::make_unique<T>(*value) : nullptr) {}
    BoxedOptional(const BoxedOptional& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
    BoxedOptional(BoxedOptional&&) noexcept = default;

    BoxedOptional& operator=(const BoxedOptional& other) {
        if (this != &other) value_ = other ? std::make_unique<T>(*other) : nullptr;
        return *this;
    }
    BoxedOptional& operator=(BoxedOptional&&) noexcept = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    void reset() { value_.reset(); }

    friend bool operator==(const BoxedOptional& one, const BoxedOptional& other) {
        return one ? (other && *one == *other) : !other;
    }
    friend bool operator==(const BoxedOptional& one, std::nullopt_t) { return !one; }

private:
    std::unique_ptr<T> value_;
};

}  // namespace plimsy
