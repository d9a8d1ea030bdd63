// The canvas in the browser: a frame's calls are kept as a list, and the page draws the list on its
// Canvas 2D only when it differs from the one it drew last, so an idle screen costs a comparison a tick.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "runtime/ports/canvas.h"

namespace armcoach {

// An image call that owns its name, so the frame outlives the screen that drew it.
struct DrawnImage {
  std::string name;
  int frame = 0;
  Point at;
  friend bool operator==(const DrawnImage&, const DrawnImage&) = default;
};
using DrawCall = std::variant<DrawnImage, TextCall>;

class WebCanvas final : public Canvas {
 public:
  void begin_frame() override { frame_.clear(); }
  void image(const ImageCall& call) override { frame_.push_back(DrawnImage{std::string(call.name), call.frame, call.at}); }
  void text(const TextCall& call) override { frame_.push_back(call); }

  [[nodiscard]] const std::vector<DrawCall>& frame() const { return frame_; }
  // True once, for each frame that differs from the last one taken.
  bool take_change() {
    if (frame_ == shown_) return false;
    shown_ = frame_;
    return true;
  }

 private:
  std::vector<DrawCall> frame_;
  std::vector<DrawCall> shown_;
};

}  // namespace armcoach
