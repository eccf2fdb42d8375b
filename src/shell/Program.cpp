#include "shell/Program.h"

#include <string>

#include "platform/ProgramEnd.h"

namespace lw {

namespace {

// Shown until the menus, dialogs and drawings take over the start-up: every colour,
// fill pattern, line style and font, so the platform can be seen at work.
void DrawTestPicture(Graphics& g) {
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  for (int c = 0; c < 16; ++c) {
    g.SetFillStyle(kSolidFill, c);
    g.Bar(20 + c * 38, 20, 20 + c * 38 + 30, 60);
  }
  for (int p = 0; p < kFillPatternCount; ++p) {
    g.SetFillStyle(p, 14);
    g.Bar(20 + p * 50, 80, 20 + p * 50 + 40, 120);
    g.SetColor(15);
    g.Rectangle(20 + p * 50, 80, 20 + p * 50 + 40, 120);
  }
  for (int style = 0; style < 4; ++style) {
    for (int t : {kNormalWidth, kThickWidth}) {
      g.SetLineStyle(style, 0, t);
      int y = 140 + style * 16 + (t == kThickWidth ? 8 : 0);
      g.Line(20, y, 300, y);
    }
  }
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetColor(11);
  g.Ellipse(420, 180, 0, 360, 90, 40);
  g.SetFillStyle(kHatchFill, 12);
  g.FillEllipse(560, 180, 40, 40);
  const Point star[] = {{330, 230}, {360, 320}, {280, 265}, {380, 265}, {300, 320}, {330, 230}};
  g.SetColor(10);
  g.SetFillStyle(kSolidFill, 2);
  g.FillPoly(star);
  const int fonts[] = {kDefaultFont, kTriplexFont, kSansSerifFont, kGothicFont};
  int y = 340;
  for (int font : fonts) {
    g.SetTextStyle(font, 0, font == kDefaultFont ? 2 : 3);
    g.SetTextJustify(kLeftText, kTopText);
    g.SetColor(15);
    g.OutTextXY(20, y, "Linework " + std::to_string(font) + ": Press any key");
    y += g.TextHeight("ApQcy") + 6;
  }
}

}  // namespace

Program::Program(Machine& machine)
    : machine_(machine), screen_(machine.graphics, machine.mouse, machine.keyboard) {}

void Program::Run() {
  StartGraphics();
  EmptyKeyboard();
  DrawTestPicture(machine_.graphics);
  screen_.SetMouseShape(kArrowShape);
  screen_.ShowMouse();
  machine_.keyboard.ReadKey();
  QuitProgram();
}

void Program::StartGraphics() { machine_.graphics.InitGraph(); }

void Program::EmptyKeyboard() {
  while (machine_.keyboard.KeyPressed()) machine_.keyboard.ReadKey();
}

void Program::QuitProgram() {
  machine_.graphics.RestoreCrtMode();
  throw ProgramEnd{Ending::kQuit, 0};
}

void Program::FatalCrash() {
  machine_.console.WriteLine("*** Fatal Crash ***");
  machine_.console.WriteLine("");
  throw ProgramEnd{Ending::kFatal, 0};
}

}  // namespace lw
