#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Lets one test binary per subsystem hold several Qt Test classes: each test file registers its
// class with VISTAMARE_TEST(ClassName) and the shared main runs them in turn.
namespace TestRegistry
{

using Factory = std::function<std::unique_ptr<QObject>()>;

struct Entry {
    const char* name;
    Factory make;
};

std::vector<Entry>& entries();
bool add(const char* name, Factory make);

} // namespace TestRegistry

#define VISTAMARE_TEST(Class)                                                                      \
    static const bool registered_##Class =                                                         \
        TestRegistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
