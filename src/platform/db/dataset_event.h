#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace pcp::db {

// One event of a dataset with any number of handlers, each belonging to an
// owner. A handler runs only while its owner lives, so the owner and the
// dataset may be destroyed in any order; detach(owner) takes an owner's
// handlers back at once. Handlers run in the order they were attached; one
// that throws stops the rest and the action that raised the event.
template <typename... Args>
class DatasetEvent {
public:
    using Handler = std::function<void(Args...)>;

    DatasetEvent() = default;
    DatasetEvent(const DatasetEvent&) = delete;
    DatasetEvent& operator=(const DatasetEvent&) = delete;

    void attach(const QObject* owner, Handler handler)
    {
        Q_ASSERT(owner && handler);
        entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
    }

    void detach(const QObject* owner)
    {
        std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
            if (e->owner != owner && e->owner)
                return false;
            e->live = false;
            return true;
        });
    }

    explicit operator bool() const
    {
        for (const auto& e : entries_)
            if (e->live && e->owner)
                return true;
        return false;
    }

    // A handler may attach or detach others (or its own owner may go) while
    // the event runs: those detached meanwhile are skipped, those attached
    // meanwhile wait for the next time.
    void operator()(Args... args) const
    {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->live && e->owner)
                e->handler(args...);
    }

private:
    struct Entry {
        QPointer<const QObject> owner;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace pcp::db
