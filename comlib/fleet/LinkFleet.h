#pragma once

#include "core/exchange/FleetRun.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

namespace dialmap::link {

// FleetLink on the device link client: each call is one exchange on a connection of its own,
// after the device's identity (its class and the address it was reached on) has been asked for
// once. The password is wiped when the link goes.
std::unique_ptr<FleetLink> MakeLinkFleet(const FleetDevice& device, QByteArray password,
                                         const std::atomic<bool>* stop);

} // namespace dialmap::link
