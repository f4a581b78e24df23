// The local advert network's pictures: the full-screen "Advertisement" panel with its countdown and
// close button, and the banner strip.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "services/ad_sdk.h"

namespace eng {
class Node;
class Text;
class Image;
class Button;
}  // namespace eng

namespace services {

// A full-screen panel that takes every touch. It counts down; when the countdown ends the close
// button (handler "OnClickCloseAdvert") appears. A rewarded advert also offers a skip button
// ("OnClickSkipAdvert") while it counts down. The nodes go with the view.
class AdPanelView {
 public:
  static constexpr const char* NODE_NAME = "AdvertPanel";
  static constexpr const char* TITLE = "Advertisement";
  static constexpr const char* CLOSE_HANDLER = "OnClickCloseAdvert";
  static constexpr const char* SKIP_HANDLER = "OnClickSkipAdvert";

  AdPanelView(eng::Node* parent, AdFormat format, const std::string& unitId, float seconds,
              std::function<void()> onClose, std::function<void()> onSkip);
  ~AdPanelView();
  AdPanelView(const AdPanelView&) = delete;
  AdPanelView& operator=(const AdPanelView&) = delete;

  // Seconds left; at 0 the countdown gives way to the close button.
  void SetRemaining(float seconds);
  // Keeps the panel above whatever joined its parent later (a banner that just loaded).
  void KeepOnTop();

 private:
  std::weak_ptr<eng::Node> root_;
  eng::Text* countdown_ = nullptr;
  eng::Text* hint_ = nullptr;
  eng::Image* bar_ = nullptr;
  eng::Button* close_ = nullptr;
  eng::Button* skip_ = nullptr;
  AdFormat format_;
  float total_;
  int shownSeconds_ = -1;
};

// The banner: a full-width strip at the top or bottom edge of the canvas. It lets touches through
// to the screen below, so the controls under it keep working.
class BannerStripView {
 public:
  static constexpr const char* NODE_NAME = "AdBanner";
  static constexpr float HEIGHT = 150.f;

  BannerStripView(eng::Node* parent, const std::string& unitId);
  ~BannerStripView();
  BannerStripView(const BannerStripView&) = delete;
  BannerStripView& operator=(const BannerStripView&) = delete;

  // False once its node is gone (the roots were rebuilt).
  bool Alive() const;
  void Place(AdPosition position, eng::Vec2 canvasSize);
  void SetShown(bool shown);
  bool Shown() const;

 private:
  std::weak_ptr<eng::Node> root_;
  eng::Text* label_ = nullptr;
  AdPosition position_ = AdPosition::Bottom;
  eng::Vec2 placedFor_{-1.f, -1.f};
};

}  // namespace services
