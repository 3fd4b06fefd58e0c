/*
 * Carries out receive and send requests for one device over a LinkClient. Connect() identifies the
 * device once and keeps its class and the endpoint it was reached on, which the transfers then
 * use. A receive that already knows the class may go straight to the device and skip that step.
 * Exchange results pass through Done(), which keeps the text that FailureText() returns.
 */
#include "fleet/LinkFleet.h"

#include "protocol/LinkClient.h"

namespace dialmap::link {

namespace {

class LinkFleet : public FleetLink {
public:
    LinkFleet(const FleetDevice& device, QByteArray password, const std::atomic<bool>* stop)
        : device_(device), client_(std::move(password), {}, stop) {}

    int Receive(int expectedClass, const std::vector<int>& ids, QByteArray* image) override {
        // Asked for directly, a device of the expected class saves a connection (and a login);
        // any other answers "wrong model" and is asked for its identity first.
        if (expectedClass != 0 && device_.fallbackIp.isEmpty()) {
            // An address that does not parse is left to Connect(), which fails on it too and fills
            // in the failure text.
            const auto endpoint = ParseDeviceAddress(device_.address);
            if (!endpoint)
                return Connect();
            const int result =
                client_.Receive(*endpoint, {quint16(expectedClass), Ids(ids), {}}, image);
            if (result != kWrongModel) {
                reached_ = *endpoint;
                identified_ = result == kSuccess;
                return Done(result);
            }
        }
        if (const int result = Connect(); result != kSuccess)
            return result;
        return Done(client_.Receive(reached_, {identity_.deviceClass, Ids(ids), {}}, image));
    }

    int Send(int deviceClass, const std::vector<int>& ids, const QByteArray& image) override {
        if (const int result = Connect(); result != kSuccess)
            return result;
        return Done(client_.Send(reached_, {quint16(deviceClass), Ids(ids), image}));
    }

    QString FailureText() const override { return failure_; }

private:
    // Each id is narrowed to one byte, so callers must keep ids within 0 to 255; 300 would go out
    // as 44.
    static std::vector<quint8> Ids(const std::vector<int>& ids) { return {ids.begin(), ids.end()}; }

    int Connect() {
        if (identified_)
            return kSuccess;
        const auto endpoint = ParseDeviceAddress(device_.address);
        if (!endpoint) {
            failure_ = QStringLiteral("%1 is no device address").arg(device_.address);
            return kNameNotResolved;
        }
        QString ip;
        const int result = client_.Identify(*endpoint, device_.fallbackIp, &identity_, &ip);
        if (result != kSuccess)
            return Done(result);
        // The IP comes from Identify and the port from the configured address, since Identify
        // hands back no port.
        reached_ = {ip, endpoint->port};
        identified_ = true;
        return kSuccess;
    }

    // Success leaves failure_ as it was, so its text belongs to the last failure and means
    // something only after a result other than kSuccess.
    int Done(int result) {
        if (result == kSuccess)
            return result;
        failure_ = ResultText(result);
        if (!client_.deviceMessage().isEmpty())
            failure_ += QStringLiteral(" (device: %1)").arg(PrintableText(client_.deviceMessage()));
        return result;
    }

    FleetDevice device_;
    LinkClient client_;
    DeviceIdentity identity_;
    Endpoint reached_;
    bool identified_ = false;
    QString failure_;
};

} // namespace

std::unique_ptr<FleetLink> MakeLinkFleet(const FleetDevice& device, QByteArray password,
                                         const std::atomic<bool>* stop) {
    return std::make_unique<LinkFleet>(device, std::move(password), stop);
}

} // namespace dialmap::link
