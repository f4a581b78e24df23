// The advertising network as the tester controls it: whether adverts fill, what is on screen, and
// closing a full-screen advert watched to the end or early. The local network implements it.
#pragma once

#include <string>

namespace services {

class AdNetworkControl {
 public:
  virtual ~AdNetworkControl() = default;
  virtual void SetFill(bool fill) = 0;
  // "banner", "interstitial", "rewarded", "appopen", or empty when nothing is on screen (a banner
  // counts only when no full-screen advert covers it).
  virtual std::string Showing() const = 0;
  virtual int ShownCount(const std::string& format) const = 0;
  // Close the full-screen advert on screen: watched to the end, or closed early. False when none.
  virtual bool Finish() = 0;
  virtual bool Skip() = 0;

  // The network in use, or nullptr before one is installed.
  static AdNetworkControl* Current();
  static void Install(AdNetworkControl* network);
};

}  // namespace services
