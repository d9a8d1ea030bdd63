// What one tick drew, as a value: the headless driver prints it, the desktop and the browser render it, drawing
// again only where `changes` says the picture differs from the frame before. Beside the picture it says what
// the screen says, for a front end that reads it out or lets a keyboard press it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/band.h"
#include "runtime/ports/draw_call.h"

namespace armcoach {

// How a screen reader follows a screen's texts: as they change, or, where they change every second (a rest's
// count), only when the user reads them; the screen's announcements are heard either way.
enum class Reading { AsTheyChange, WhenRead };

// What a front end may offer beside the canvas while a screen is live.
enum class PageAction { AddToCalendar };

struct Frame {
  // The screens' calls in drawing order; a later one draws over an earlier one.
  std::vector<DrawCall> calls;
  // The fields after the calls have initialisers, so a frame written as its calls alone is whole.
  // Which screen is live: a new number for each new screen, so a front end moves its focus to the first
  // band; 0 while none is.
  std::uint64_t screen = 0;
  // What the live screen is called, for a window's title or a screen reader.
  std::string title{};
  // The bands of every live controller in reading order, with their labels.
  std::vector<LabelledBand> bands{};
  // What Back says on a live screen without a back band; empty where it has one or Back leaves the app.
  std::string way_out{};
  Reading reading = Reading::AsTheyChange;
  // What the app says aloud in this tick, to be heard once; empty in most ticks.
  std::string announcement{};
  std::vector<PageAction> page_actions{};

  // A new field is compared in only_loops_moved too.
  friend bool operator==(const Frame&, const Frame&) = default;
};

// The frame's texts in reading order (top to bottom, then left to right), each as it is drawn.
std::vector<std::string> texts_in_reading_order(const Frame& frame);

// The calls whose areas must be drawn again to turn the picture of `before` into that of `after`: the calls of
// `before` that `after` no longer draws in their place in the order (gone, moved, restyled, or now under a call
// they were over), whose old area must be cleared, then the calls of `after` that `before` did not draw there.
// The calls both draw alike, in the same order among themselves, are left out, and so is a call already listed
// once. Nothing when the pictures are the same, whatever else of the frames differs. A front end redraws the
// union of the listed calls' areas, with every call of `after` that reaches into it, in order.
std::vector<DrawCall> changes(const Frame& before, const Frame& after);

// Whether `after` differs from `before` in nothing but the frames that pictures which loop by themselves have
// reached (each the same picture, loop and place in both): a front end that runs such loops itself shows
// `after` by showing `before`. False for frames that are equal.
bool only_loops_moved(const Frame& before, const Frame& after);

}  // namespace armcoach
