#include "hosts/web/PageInput.h"

#include <algorithm>

namespace lw {

void PageInput::PointerAt(int x, int y) {
  if (!events_.empty() && events_.back().kind == Event::Kind::kMove) {
    events_.back().x = x;  // only where the pointer ended up matters
    events_.back().y = y;
    return;
  }
  events_.push_back({Event::Kind::kMove, x, y, 0, {}, 0});
}

void PageInput::Buttons(unsigned bits) { events_.push_back({Event::Kind::kButtons, 0, 0, bits, {}, 0}); }

void PageInput::Key(KeyStroke stroke) { events_.push_back({Event::Kind::kKey, 0, 0, 0, stroke, 0}); }

void PageInput::ShiftFlags(std::uint8_t flags) { events_.push_back({Event::Kind::kShift, 0, 0, 0, {}, flags}); }

bool PageInput::ShiftDue(double now) const {
  return queriesSinceChange_ >= kHeldQueries && now - changedAt_ >= kHeldMs;
}

double PageInput::HeldFor(double now, bool looking) const {
  if (events_.empty()) return 0;
  if (!watch_.Settled(now)) return looking ? 0 : std::max(0.0, watch_.WatchedUntil() - now);
  if (events_.front().kind != Event::Kind::kShift) return 0;
  return std::max(0.0, changedAt_ + kHeldMs - now);
}

bool PageInput::Deliver(HostPorts& ports, double now, bool changesToo) {
  bool any = false;
  // Everything behind a button change the program has not yet seen waits with it, so
  // the press is read where it was made.
  while (!events_.empty() && watch_.Settled(now)) {
    const Event event = events_.front();
    if (event.IsChange() && !changesToo) break;
    if (event.kind == Event::Kind::kShift && !ShiftDue(now)) break;
    events_.pop_front();
    any = true;
    switch (event.kind) {
      case Event::Kind::kMove:
        ports.MouseMovedTo(event.x, event.y);
        break;
      case Event::Kind::kKey:
        ports.KeyTyped(event.key.code, event.key.extended);
        break;
      case Event::Kind::kButtons:
      case Event::Kind::kShift:
        if (event.kind == Event::Kind::kButtons) {
          ports.MouseButtons(event.buttons);
          watch_.Changed(buttons_, event.buttons);
          buttons_ = event.buttons;
        } else {
          ports.ShiftFlags(event.shift);
        }
        queriesSinceChange_ = 0;
        changedAt_ = now;
        return true;  // the rest waits until this change has been seen
    }
  }
  return any;
}

}  // namespace lw
