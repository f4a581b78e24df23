// The installed advertising network.
#include "services/ad_network.h"

namespace services {
namespace {
AdNetworkControl* gNetwork = nullptr;
}

AdNetworkControl* AdNetworkControl::Current() {
  return gNetwork;
}
void AdNetworkControl::Install(AdNetworkControl* network) {
  gNetwork = network;
}

}  // namespace services
