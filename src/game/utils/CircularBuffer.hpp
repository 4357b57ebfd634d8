#pragma once
// A fixed-capacity ring that keeps the most recent pushes: pushing onto a full buffer drops the element at
// the other end. The touch input keeps its last swipe lengths in one.
#include "engine/core/Errors.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace clawline::game {

template <typename T>
class CircularBuffer {
public:
    // An empty buffer of the given capacity.
    explicit CircularBuffer(int capacity) : CircularBuffer(capacity, std::span<const T>{}) {}
    // A buffer holding the items, items[0] at the front.
    CircularBuffer(int capacity, std::initializer_list<T> items)
        : CircularBuffer(capacity, std::span<const T>(items.begin(), items.size())) {}
    CircularBuffer(int capacity, std::span<const T> items) {
        if (capacity < 1) {
            throw engine::ArgumentException("Circular buffer cannot have negative or zero capacity.",
                                            "capacity");
        }
        if (items.size() > static_cast<std::size_t>(capacity)) {
            throw engine::ArgumentException("Too many items to fit circular buffer", "items");
        }
        _buffer.resize(static_cast<std::size_t>(capacity));
        std::copy(items.begin(), items.end(), _buffer.begin());
        _size = static_cast<int>(items.size());
        _end = _size == capacity ? 0 : _size;
    }

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Size() const { return _size; }
    bool IsEmpty() const { return _size == 0; }
    bool IsFull() const { return _size == Capacity(); }

    // The front element; fails on an empty buffer.
    const T& Front() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[Slot(_start)];
    }
    // The back element; fails on an empty buffer.
    const T& Back() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[Slot((_end != 0 ? _end : Capacity()) - 1)];
    }

    // Element `index` counted from the front.
    T& operator[](int index) { return _buffer[Slot(InternalIndex(CheckedIndex(index)))]; }
    const T& operator[](int index) const { return _buffer[Slot(InternalIndex(CheckedIndex(index)))]; }

    // Appends at the back; on a full buffer the front element is overwritten.
    void PushBack(T item) {
        const bool wasFull = IsFull();
        _buffer[Slot(_end)] = std::move(item);
        Increment(_end);
        if (wasFull) {
            _start = _end;
        } else {
            ++_size;
        }
    }
    // Prepends at the front; on a full buffer the back element is overwritten.
    void PushFront(T item) {
        const bool wasFull = IsFull();
        Decrement(_start);
        _buffer[Slot(_start)] = std::move(item);
        if (wasFull) {
            _end = _start;
        } else {
            ++_size;
        }
    }
    void PopBack() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        Decrement(_end);
        _buffer[Slot(_end)] = T{};
        --_size;
    }
    void PopFront() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        _buffer[Slot(_start)] = T{};
        Increment(_start);
        --_size;
    }
    // Empties the buffer and resets every slot to the default value.
    void Clear() {
        _start = _end = _size = 0;
        std::fill(_buffer.begin(), _buffer.end(), T{});
    }

    // Two views over the storage that together hold the elements front to back.
    std::array<std::span<const T>, 2> ToArraySegments() const { return {ArrayOne(), ArrayTwo()}; }
    // A copy of the elements front to back.
    std::vector<T> ToArray() const {
        std::vector<T> copy;
        copy.reserve(static_cast<std::size_t>(_size));
        for (const auto& segment : ToArraySegments()) {
            copy.insert(copy.end(), segment.begin(), segment.end());
        }
        return copy;
    }

    class Iterator;
    // Front to back; the views are taken when the enumeration begins.
    Iterator begin() const { return Iterator(ToArraySegments(), 0); }
    Iterator end() const { return Iterator(ToArraySegments(), static_cast<std::size_t>(_size)); }

private:
    std::size_t Slot(int index) const { return static_cast<std::size_t>(index); }
    void Increment(int& index) const {
        if (++index == Capacity()) {
            index = 0;
        }
    }
    void Decrement(int& index) const {
        if (index == 0) {
            index = Capacity();
        }
        --index;
    }
    int InternalIndex(int index) const {
        return _start + (index < Capacity() - _start ? index : index - Capacity());
    }
    int CheckedIndex(int index) const {
        if (IsEmpty()) {
            throw engine::IndexOutOfRangeException("Cannot access index " + std::to_string(index) +
                                                   ". Buffer is empty");
        }
        if (index < 0 || index >= _size) {
            throw engine::IndexOutOfRangeException("Cannot access index " + std::to_string(index) +
                                                   ". Buffer size is " + std::to_string(_size));
        }
        return index;
    }
    void ThrowIfEmpty(const char* message) const {
        if (IsEmpty()) {
            throw engine::InvalidOperationException(message);
        }
    }
    std::span<const T> View(int offset, int count) const {
        return std::span<const T>(_buffer).subspan(Slot(offset), Slot(count));
    }
    std::span<const T> ArrayOne() const {
        if (IsEmpty()) {
            return {};
        }
        return _start < _end ? View(_start, _end - _start) : View(_start, Capacity() - _start);
    }
    std::span<const T> ArrayTwo() const {
        if (IsEmpty()) {
            return {};
        }
        return _start < _end ? View(_end, 0) : View(0, _end);
    }

    std::vector<T> _buffer;
    int _start = 0;
    int _end = 0;
    int _size = 0;
};

// Walks the two views of a buffer front to back.
template <typename T>
class CircularBuffer<T>::Iterator {
public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::array<std::span<const T>, 2> segments, std::size_t position)
        : _segments(segments), _position(position) {}

    const T& operator*() const {
        const std::size_t first = _segments[0].size();
        return _position < first ? _segments[0][_position] : _segments[1][_position - first];
    }
    Iterator& operator++() {
        ++_position;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++_position;
        return before;
    }
    bool operator==(const Iterator& other) const { return _position == other._position; }

private:
    std::array<std::span<const T>, 2> _segments;
    std::size_t _position = 0;
};

} // namespace clawline::game
