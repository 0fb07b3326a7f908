#pragma once

#include <QObject>

#include <utility>

namespace pcp::ui {

// Creates the window held by `slot` once; it is freed with `owner` unless
// freeOwnedWindow frees it first.
template <typename T>
void createOwnedWindow(T*& slot, QObject* owner)
{
    if (slot)
        return;
    slot = new T();
    QObject::connect(owner, &QObject::destroyed, slot, [window = slot] { delete window; });
}

// Clears the slot before freeing, so nothing reaches a half-destroyed window.
template <typename T>
void freeOwnedWindow(T*& slot)
{
    delete std::exchange(slot, nullptr);
}

} // namespace pcp::ui
