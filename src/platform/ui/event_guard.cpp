/*
 * Keeps one process-wide slot for the unhandled-exception handler. guarded runs an event handler,
 * swallows Abort, and hands any other exception to dispatch, which calls the handler in the slot.
 * The slot starts as a standard-error report, and setting a null handler restores that report.
 */
#include "event_guard.h"

#include <cstdio>
#include <stdexcept>

namespace pcp::ui {

namespace {

void reportOnStderr(const std::exception& e)
{
    std::fprintf(stderr, "Erro: %s\n", e.what());
}

UnhandledExceptionHandler& handlerSlot()
{
    // A function-local static, built on first use, so no other static's construction order
    // matters.
    static UnhandledExceptionHandler handler = reportOnStderr;
    return handler;
}

void dispatch(const std::exception& e) noexcept
{
    try {
        handlerSlot()(e);
    } catch (...) {
        // The presenter itself failed: the user must still learn of the error.
        try {
            reportOnStderr(e);
        } catch (...) {
        }
    }
}

} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    handlerSlot() = handler ? std::move(handler) : UnhandledExceptionHandler(reportOnStderr);
}

void resetUnhandledExceptionHandler() { handlerSlot() = reportOnStderr; }

void guarded(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        dispatch(e);
    } catch (...) {
        // A non-standard exception becomes a runtime_error, so the handler always receives a
        // std::exception.
        dispatch(std::runtime_error("Erro desconhecido."));
    }
}

} // namespace pcp::ui
