// The draw order of the y-sorted lists (places, overlays): by y, front to back.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

// The old indices of a list in the order that sorts it by y, equal y keeping their order.
template <class Record> std::vector<int> StableOrderByY(const std::vector<Record>& list)
{
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&list](int a, int b) { return list[static_cast<std::size_t>(a)].Y < list[static_cast<std::size_t>(b)].Y; });
    return order;
}
