#pragma once

#include <concepts>
#include <exception>
#include <functional>

namespace pcp::ui {

// The silent abort: a check that has already told the user why it refuses
// an action throws this to end the action quietly.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw Abort(); }

using UnhandledExceptionHandler = std::function<void(const std::exception&)>;

// The application-wide hook for exceptions that escape an event handler.
// Without one, a plain fallback reports the text on standard error.
void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void resetUnhandledExceptionHandler();

// Runs one event handler: Abort ends it quietly, any other exception goes to
// the unhandled-exception hook. Qt never sees an exception.
void guarded(const std::function<void()>& handler) noexcept;

// Wraps a handler for connecting to a Qt signal. Like a plain slot, the
// handler may take fewer arguments than the signal sends: the constraint
// lets Qt find how many it takes.
template <typename F>
auto guard(F handler)
{
    return [handler = std::move(handler)](auto&&... args)
               requires std::invocable<const F&, decltype(args)...>
    {
        guarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace pcp::ui
