/*
 * Tests a Screen built over a Machine whose mouse and keyboard are fed through a test NullHost's
 * ports. Each test sets a pointer position, buttons or shift flags through the host, then checks
 * what the Screen reports against the Machine's mouse, graphics and host counters. Members are
 * built in declaration order, so host_ and files_ exist before machine_ takes them, and machine_
 * exists before screen_ takes its devices. The last test calls ComposeCursor on a bare 640x480
 * byte picture, with no fixture.
 */
#include <gtest/gtest.h>

#include "machine/Machine.h"
#include "pointer/CursorShapes.h"
#include "pointer/Screen.h"
#include "support/NullHost.h"

namespace lw {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : files_("."), machine_(host_, files_), screen_(machine_.graphics, machine_.mouse, machine_.keyboard) {
    machine_.graphics.InitGraph();
  }

  // Sets the position, then the buttons; with the default of 0, every move also releases all
  // buttons.
  void PutMouse(int x, int y, unsigned buttons = 0) {
    host_.ports().MouseMovedTo(x, y);
    host_.ports().MouseButtons(buttons);
  }

  test::NullHost host_;
  PosixFileSystem files_;
  Machine machine_;
  Screen screen_;
};

TEST_F(ScreenTest, ButtonTestsLookAtTheWholeStatusWord) {
  struct Case {
    unsigned buttons;
    bool left, right;
  };
  // Statuses 4 to 7 carry bit 2, and both answers are then false, so the whole word is compared:
  // 5, left plus that bit, reports neither button.
  const Case cases[] = {
      {0, false, false}, {1, true, false}, {2, false, true},  {3, true, true},
      {4, false, false}, {5, false, false}, {6, false, false}, {7, false, false},
  };
  for (const Case& c : cases) {
    PutMouse(10, 10, c.buttons);
    EXPECT_EQ(screen_.LeftPressed(), c.left) << c.buttons;
    EXPECT_EQ(screen_.RightPressed(), c.right) << c.buttons;
  }
}

// The show count is capped at shown, so two ShowMouse calls are undone by a single HideMouse.
TEST_F(ScreenTest, ShowHideCounterNestsAndNeverGoesAboveShown) {
  EXPECT_FALSE(machine_.mouse.Cursor().visible);
  screen_.ShowMouse();
  screen_.ShowMouse();  // a second show does not bank a spare
  EXPECT_TRUE(machine_.mouse.Cursor().visible);
  screen_.HideMouse();
  EXPECT_FALSE(machine_.mouse.Cursor().visible);

  // A guarded primitive inside an outer hide leaves the cursor hidden.
  screen_.MouseLine(0, 0, 10, 10);
  // MouseLine ran inside the outer hide, and the cursor stays hidden after it.
  EXPECT_FALSE(machine_.mouse.Cursor().visible);
  screen_.ShowMouse();
  EXPECT_TRUE(machine_.mouse.Cursor().visible);
  // Drawn while shown, MouseBar leaves the cursor visible afterwards.
  screen_.MouseBar(0, 0, 10, 10);
  EXPECT_TRUE(machine_.mouse.Cursor().visible);
}

TEST_F(ScreenTest, LimitsConfineThePositionAndMoveMouseIsClamped) {
  PutMouse(600, 400);
  // The pointer at 600,400 lies outside the new limits and is pulled to their far corner, 300,200.
  screen_.LimitMouse(100, 300, 50, 200);
  EXPECT_EQ(screen_.MouseX(), 300);
  EXPECT_EQ(screen_.MouseY(), 200);
  PutMouse(5, 5);
  EXPECT_EQ(screen_.MouseX(), 100);
  EXPECT_EQ(screen_.MouseY(), 50);
  // The x of 1000 is clamped to the limit 300, while y 120 lies inside 50..200 and stays.
  screen_.MoveMouse(1000, 120);
  EXPECT_EQ(screen_.MouseX(), 300);
  EXPECT_EQ(screen_.MouseY(), 120);
  EXPECT_EQ(host_.warpedX, 300);  // the real pointer follows
  EXPECT_EQ(host_.warpedY, 120);
}

TEST_F(ScreenTest, MouseViewportGivesViewportRelativePositions) {
  screen_.MouseViewport(100, 50, 300, 200, true);
  struct Case {
    int x, y;
    int viewX, viewY;
  };
  // Positions are made relative to the viewport origin 100,50 and clamped to its 200 by 150 size:
  // 150,60 gives 50,10, while 0,0 gives 0,0 and 639,479 gives 200,150.
  const Case cases[] = {{100, 50, 0, 0}, {300, 200, 200, 150}, {0, 0, 0, 0}, {639, 479, 200, 150}, {150, 60, 50, 10}};
  for (const Case& c : cases) {
    PutMouse(c.x, c.y);
    EXPECT_EQ(screen_.MouseViewX(), c.viewX) << c.x;
    EXPECT_EQ(screen_.MouseViewY(), c.viewY) << c.y;
  }
  ViewPortSettings view = machine_.graphics.GetViewSettings();
  EXPECT_EQ(view.x1, 100);
  EXPECT_EQ(view.y2, 200);
  EXPECT_TRUE(view.clip);
}

TEST_F(ScreenTest, MouseInIsInclusiveAndSigned) {
  PutMouse(50, 60);
  struct Case {
    std::int16_t x1, y1, x2, y2;
    bool in;
  };
  // The pointer is at 50,60, and each bound is compared inclusively as a signed 16-bit value.
  const Case cases[] = {
      {50, 60, 50, 60, true},    // exactly on every edge
      {40, 60, 50, 70, true},    // on x2 and y1
      {50, 50, 60, 60, true},    // on x1 and y2
      {51, 0, 100, 100, false},  // just right of x1
      {0, 61, 100, 100, false},
      {60, 0, 40, 100, false},   // x1 > x2
      {0, 70, 100, 50, false},   // y1 > y2
      {-5, -5, 50, 60, true},    // negative bounds lie below every position
      {-100, 0, -1, 100, false}, // a negative x2 is never reached
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen_.MouseIn(c.x1, c.y1, c.x2, c.y2), c.in) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(ScreenTest, MouseInAsksTheDriverOncePerComparisonInOrder) {
  PutMouse(50, 60);
  struct Case {
    std::int16_t x1, y1, x2, y2;
    unsigned long queries;
  };
  // Comparisons run in the order x2, x1, y2, y1, and each one makes a fresh driver query counted
  // in host_.polls. Evaluation stops at the first failure, so a box that passes all four costs 4
  // queries.
  const Case cases[] = {
      {0, 0, 10, 100, 1},    // fails x <= x2
      {60, 0, 100, 100, 2},  // fails x >= x1
      {0, 0, 100, 10, 3},    // fails y <= y2
      {0, 70, 100, 100, 4},  // fails y >= y1
      {0, 0, 100, 100, 4},
  };
  for (const Case& c : cases) {
    unsigned long before = host_.polls;
    screen_.MouseIn(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(host_.polls - before, c.queries);
  }
}

TEST_F(ScreenTest, ShiftDownForEitherShiftOnly) {
  struct Case {
    std::uint8_t flags;
    bool down;
  };
  const Case cases[] = {
      {0, false},
      {shiftflag::kLeftShift, true},
      {shiftflag::kRightShift, true},
      {shiftflag::kLeftShift | shiftflag::kRightShift, true},
      {shiftflag::kCtrl, false},
      {shiftflag::kAlt, false},
      {shiftflag::kCtrl | shiftflag::kAlt, false},
      {shiftflag::kAlt | shiftflag::kRightShift, true},
  };
  for (const Case& c : cases) {
    host_.ports().ShiftFlags(c.flags);
    EXPECT_EQ(screen_.ShiftDown(), c.down) << int{c.flags};
  }
}

// The crosshair's hot spot is 7,7 and the arrow's is 2,0; each shape's masks are expected to equal
// those of its table.
TEST_F(ScreenTest, SetMouseShapeChoosesCursorAndHotSpot) {
  screen_.SetMouseShape(kCrosshairShape);
  MouseCursor cursor = machine_.mouse.Cursor();
  EXPECT_EQ(cursor.shape.hotX, 7);
  EXPECT_EQ(cursor.shape.hotY, 7);
  EXPECT_EQ(cursor.shape.masks, kCrosshair.masks);
  screen_.SetMouseShape(kArrowShape);
  cursor = machine_.mouse.Cursor();
  EXPECT_EQ(cursor.shape.hotX, 2);
  EXPECT_EQ(cursor.shape.hotY, 0);
  EXPECT_EQ(cursor.shape.masks, kArrow.masks);
}

TEST(MouseCursorTest, ComposesMasksOverThePicture) {
  // Screen mask 1 + cursor 0: picture; 1 + 1: inverted; 0 + 0: black; 0 + 1: white.
  CursorShape shape{0, 0, {}};
  // The most significant bit is pixel 0, so 0xC000 covers pixels 0 and 1, and the cursor mask
  // 0x5000 covers pixels 1 and 3. With the cursor at 10,10 and a hot spot of 0,0, row 0 starts at
  // byte 10*640+10.
  shape.masks[0] = 0xC000;       // screen mask, row 0: pixels 0 and 1 show through
  shape.masks[16] = 0x5000;      // cursor mask, row 0: pixels 1 and 3
  MouseCursor cursor{true, 10, 10, shape};
  std::vector<std::uint8_t> pixels(640 * 480, 6);
  ComposeCursor(cursor, pixels.data());
  const std::uint8_t* row = &pixels[10 * 640 + 10];
  EXPECT_EQ(row[0], 6);
  EXPECT_EQ(row[1], 6 ^ 15);
  EXPECT_EQ(row[2], 0);
  EXPECT_EQ(row[3], 15);
  // A hidden cursor must leave every byte of the picture unchanged.
  cursor.visible = false;
  std::vector<std::uint8_t> untouched(640 * 480, 6);
  ComposeCursor(cursor, untouched.data());
  EXPECT_EQ(untouched, std::vector<std::uint8_t>(640 * 480, 6));
}

}  // namespace
}  // namespace lw
