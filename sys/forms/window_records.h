// What a backend keeps for each of its native windows (on Win32, what the
// window procedure finds through the window's user data), one record a
// window, found by its id.
//
// A window's record goes once the window is destroyed, but never while a
// message to that window is still being handled: a handler may unload its
// own window ("Salir", then Yes; a click on the viewer), and the message that
// ran it goes on through its window's data on its way out. The record then
// goes as the outermost such message returns.
#pragma once

#include "sys/forms/backend.h"

#include <map>
#include <memory>
#include <utility>

namespace sys::forms {

template <class Data> class WindowRecords {
  public:
    WindowId add(std::unique_ptr<Data> data) {
        const WindowId id = nextId_++;
        records_.emplace(id, Record{std::move(data)});
        return id;
    }

    // Null once its window is destroyed, and for an id of no window.
    Data* find(WindowId id) const {
        const auto it = records_.find(id);
        return it == records_.end() || it->second.destroyed ? nullptr : it->second.data.get();
    }
    // Whether the record is still held, its window destroyed or not.
    bool held(WindowId id) const { return records_.contains(id); }

    // The window is gone: its record goes now, or once the outermost message
    // to it that is being handled returns.
    void destroyed(WindowId id) {
        const auto it = records_.find(id);
        if (it == records_.end())
            return;
        if (it->second.handling > 0)
            it->second.destroyed = true;
        else
            records_.erase(it);
    }

    // Handles a message to the window: handle(data), the record kept until
    // it returns, whatever handle does to the window.
    template <class Handle> decltype(auto) dispatch(WindowId id, Handle&& handle) {
        Record& record = records_.at(id);
        const Handling handling(*this, id, record);
        return std::forward<Handle>(handle)(*record.data);
    }

    template <class Each> void forEach(Each&& each) {
        for (auto& [id, record] : records_)
            if (!record.destroyed)
                each(id, *record.data);
    }

  private:
    struct Record {
        std::unique_ptr<Data> data;
        int handling = 0;       // messages to the window being handled, nested
        bool destroyed = false; // the window is gone; the record goes after them
    };
    class Handling {
      public:
        Handling(WindowRecords& records, WindowId id, Record& record)
            : records_(records), id_(id), record_(record) {
            ++record_.handling;
        }
        ~Handling() {
            if (--record_.handling == 0 && record_.destroyed)
                records_.records_.erase(id_);
        }
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

      private:
        WindowRecords& records_;
        WindowId id_;
        Record& record_;
    };

    std::map<WindowId, Record> records_; // a node stays put while others come and go
    WindowId nextId_ = 1;
};

} // namespace sys::forms
