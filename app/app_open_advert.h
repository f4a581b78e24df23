// The app-open advert as the shell sees it: the advert service registers itself here.
#pragma once

class IAppOpenAdvert {
 public:
  virtual ~IAppOpenAdvert() = default;
  // Shows the app-open advert when one is loaded; otherwise does nothing.
  virtual void ShowOpenAdIfAvailable() = 0;

  // The registered service, or nullptr (then no app-open advert is ever shown). Not owned: the
  // service unregisters itself before it goes.
  static IAppOpenAdvert* Registered() { return registered_; }
  static void Register(IAppOpenAdvert* service) { registered_ = service; }
  // Clears the registration only if it is still this service's.
  static void Unregister(IAppOpenAdvert* service) {
    if (registered_ == service) registered_ = nullptr;
  }

 private:
  static inline IAppOpenAdvert* registered_ = nullptr;
};
