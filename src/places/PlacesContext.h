#pragma once
// What the place and zone windows use of the program: the open data files,
// the message boxes, and the windows whose zone lists follow a zone's change.
#include "platform/core/Services.h"
#include "platform/db/DataFileHandles.h"

#include <functional>
#include <map>

namespace tormuna {

// The zone lists read again when a zone is added, changed or deleted, by window.
using ZoneListRefreshers = std::map<const void*, std::function<void()>>;

struct PlacesContext {
    const DataFileHandles& Data;
    const Services& Messages;
    ZoneListRefreshers& ZoneLists;
};

} // namespace tormuna
