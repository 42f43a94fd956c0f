// The model's lookups: lists are searched front to back and the first match wins.
#pragma once

#include <algorithm>

// The first element of the list that satisfies the predicate, or null.
template <class List, class Predicate> auto* FirstMatch(List& list, Predicate predicate)
{
    auto it = std::find_if(list.begin(), list.end(), predicate);
    return it == list.end() ? nullptr : &*it;
}
