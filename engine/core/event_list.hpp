#pragma once
// A main-thread list of handlers. Raising calls a snapshot of the handlers in subscription order;
// one that throws is reported with the event's name and the others still run. A handler removed
// during a raise is not called afterwards in that raise.
#include "engine/core/exception_report.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;
    explicit EventList(std::string name = "event") : name_(std::move(name)) {}

    int Add(Handler handler) {
        int id = ++lastId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    std::size_t Count() const noexcept { return entries_.size(); }

    void Raise(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->live) continue;
            try {
                entry->handler(args...);
            } catch (...) {
                ReportException(name_ + " handler", std::current_exception());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
        bool live;
    };
    std::string name_;
    int lastId_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
