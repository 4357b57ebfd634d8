/*
 * Checks a fixed-capacity ring buffer: construction, pushes and pops at both ends, indexing from
 * the front, error messages and the release of held elements. Most content checks go through one
 * helper that reads the buffer by iterator and as an array. The error tests look at the exact
 * message as well as the exception type.
 */
#include "game/utils/CircularBuffer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace clawline::game {
namespace {

// Walks the buffer with its iterators and checks that ToArray gives the same order, so each use
// tests both ways of reading. The check does not stop the test on a mismatch, and the walked items
// are returned either way.
std::vector<int> Contents(const CircularBuffer<int>& buffer) {
    std::vector<int> walked;
    for (int item : buffer) {
        walked.push_back(item);
    }
    EXPECT_EQ(walked, buffer.ToArray());
    return walked;
}

} // namespace

TEST(CircularBuffer, RejectsBadConstruction) {
    const struct {
        int capacity;
        std::vector<int> items;
        const char* message;
        const char* paramName;
    } cases[] = {
        {0, {}, "Circular buffer cannot have negative or zero capacity.", "capacity"},
        {-1, {}, "Circular buffer cannot have negative or zero capacity.", "capacity"},
        {2, {1, 2, 3}, "Too many items to fit circular buffer", "items"},
    };
    for (const auto& c : cases) {
        try {
            CircularBuffer<int> buffer(c.capacity, c.items);
            // Reached only if the constructor did not throw. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "capacity " << c.capacity << " was accepted";
        } catch (const engine::ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.ParamName(), c.paramName);
        }
    }
}

TEST(CircularBuffer, ItemsThatFillTheBufferWrapOnTheNextPush) {
    CircularBuffer<int> buffer(2, {1, 2});
    EXPECT_TRUE(buffer.IsFull());
    EXPECT_EQ(buffer.Front(), 1);
    EXPECT_EQ(buffer.Back(), 2);
    // The buffer was built full, so the next write position is already back at the oldest item: 3
    // replaces 1, leaving 2 and 3.
    buffer.PushBack(3);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{2, 3}));
}

TEST(CircularBuffer, PushingOntoAFullBufferDropsTheOtherEnd) {
    CircularBuffer<int> back(3);
    CircularBuffer<int> front(3);
    // Capacity is 3, so the fourth push evicts 1 in both buffers: from the front when pushing at
    // the back, and from the back when pushing at the front.
    for (int i = 1; i <= 4; ++i) {
        back.PushBack(i);
        front.PushFront(i);
    }
    EXPECT_EQ(Contents(back), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(back.Front(), 2);
    EXPECT_EQ(back.Back(), 4);
    EXPECT_EQ(Contents(front), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(front.Front(), 4);
    EXPECT_EQ(front.Back(), 2);
}

TEST(CircularBuffer, IndexesFromTheFrontAcrossTheWrap) {
    CircularBuffer<int> buffer(4, {1, 2, 3});
    // After two pops only 3 remains, in slot 2. Then 4 goes to slot 3, 5 wraps to slot 0 and the 2
    // pushed in front takes slot 1, so index 0 means slot 1 and index 3 means slot 0.
    buffer.PopFront();
    buffer.PopFront();
    buffer.PushBack(4);
    buffer.PushBack(5); // stored at slot 0: the held range now wraps
    buffer.PushFront(2);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{2, 3, 4, 5}));
    buffer[3] = 50;
    buffer[0] = 20;
    EXPECT_EQ(buffer[3], 50);
    EXPECT_EQ(Contents(buffer), (std::vector<int>{20, 3, 4, 50}));
    const auto segments = buffer.ToArraySegments();
    // Only the total is checked; how the four items are split between the two segments is left
    // open.
    EXPECT_EQ(segments[0].size() + segments[1].size(), 4u);
    buffer.PopBack();
    EXPECT_EQ(buffer.Back(), 4);
    EXPECT_EQ(buffer.Size(), 3);
}

TEST(CircularBuffer, RejectsIndexesOutsideTheHeldRange) {
    CircularBuffer<int> empty(3);
    // Holds two items with room for three, so index 2 lies within the capacity but outside the
    // held range and must still be refused.
    CircularBuffer<int> two(3, {7, 8});
    const struct {
        CircularBuffer<int>* buffer;
        int index;
        const char* message;
    } cases[] = {
        {&empty, 0, "Cannot access index 0. Buffer is empty"},
        {&two, 5, "Cannot access index 5. Buffer size is 2"},
        {&two, 2, "Cannot access index 2. Buffer size is 2"},
        {&two, -1, "Cannot access index -1. Buffer size is 2"},
    };
    for (const auto& c : cases) {
        try {
            static_cast<void>((*c.buffer)[c.index]);
            ADD_FAILURE() << "index " << c.index << " was accepted";
        } catch (const engine::IndexOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CircularBuffer, EmptyBufferRefusesReadsAndPops) {
    CircularBuffer<int> buffer(2);
    EXPECT_TRUE(Contents(buffer).empty());
    // Runs an operation that has to throw and compares the message; reads and pops have different
    // ones.
    const auto expectFailure = [](auto operation, const char* message) {
        try {
            operation();
            ADD_FAILURE() << message;
        } catch (const engine::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), message);
        }
    };
    expectFailure([&] { static_cast<void>(buffer.Front()); }, "Cannot access an empty buffer.");
    expectFailure([&] { static_cast<void>(buffer.Back()); }, "Cannot access an empty buffer.");
    expectFailure([&] { buffer.PopFront(); }, "Cannot take elements from an empty buffer.");
    expectFailure([&] { buffer.PopBack(); }, "Cannot take elements from an empty buffer.");
    // The refused pops must not have counted the size down below zero.
    EXPECT_EQ(buffer.Size(), 0);
}

TEST(CircularBuffer, PopsAndClearReleaseTheElements) {
    const auto toy = std::make_shared<int>(1);
    CircularBuffer<std::shared_ptr<int>> buffer(3, {toy, toy, toy});
    buffer.PopFront();
    buffer.PopBack();
    // The local pointer and three stored copies make four owners. Two pops leave two, and Clear
    // leaves only the local one, so vacated slots must not keep their old pointer.
    EXPECT_EQ(toy.use_count(), 2);
    buffer.Clear();
    EXPECT_EQ(toy.use_count(), 1);
    EXPECT_TRUE(buffer.IsEmpty());
    // A cleared buffer can be used again, and a single item is both front and back.
    buffer.PushFront(toy);
    EXPECT_EQ(buffer.Back(), toy);
}

} // namespace clawline::game
