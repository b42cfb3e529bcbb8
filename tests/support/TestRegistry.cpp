/*
 * A function-local static list, built on first use, gathers the test classes registered during
 * start-up.
 */
#include "TestRegistry.h"

namespace TestRegistry
{

std::vector<Entry>& entries()
{
    static std::vector<Entry> all;
    return all;
}

bool add(const char* name, Factory make)
{
    entries().push_back({name, std::move(make)});
    return true;
}

} // namespace TestRegistry
