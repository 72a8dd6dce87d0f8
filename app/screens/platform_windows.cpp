/*
 * Connects the purchase dialog, the toast and the music player to a platform through callbacks,
 * and takes them out again. The callbacks capture this object, so it must stay in place while they
 * are installed.
 */
#include "app/screens/platform_windows.h"

#include "platform/platform.h"

namespace app {

void PlatformWindows::Install(platform::Platform& platform) {
  // Lets go of any earlier platform first, so at most one holds these callbacks through this
  // object.
  Uninstall();
  installed_ = &platform;
  platform.Purchasing().SetPurchaseDialog(
      [this](const platform::Product& product, std::function<void(bool)> answer) {
        dialog_.Ask(product, std::move(answer));
      });
  platform.Purchasing().SetFeedbackWindow([this](const std::string& text) { toast_.Show(text); });
  platform.Audio().SetPlayer([this](const platform::MusicRequest& request) { music_.Play(request); });
}

void PlatformWindows::Uninstall() {
  music_.Stop();
  if (!installed_) return;
  // A platform closed in the meantime took our windows with it.
  if (platform::Platform::IsOpen() && &platform::Platform::Get() == installed_) {
    installed_->Purchasing().SetPurchaseDialog(nullptr);
    installed_->Purchasing().SetFeedbackWindow(nullptr);
    installed_->Audio().SetPlayer(nullptr);
  }
  installed_ = nullptr;
}

void PlatformWindows::Update(double seconds) {
  toast_.Update(seconds);
  music_.Update(seconds);
}

void PlatformWindows::Fill(engine::RenderFrame& frame, int width, int height) const {
  toast_.Fill(frame, width, height);
  dialog_.Fill(frame, width, height);
}

}  // namespace app
