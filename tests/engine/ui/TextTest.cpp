// Text labels: wrapping measured with the DejaVu font, truncation, best fit, the canvas's scale,
// and alignment when drawn.
#include "UiFixture.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Text.h"

namespace tuft::uitest {
namespace {

// Keeps only the strings, so that wrapped lines can be compared with a plain list whatever their
// widths.
std::vector<std::string> Texts(const std::vector<Text::Line>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(TextWrapTest, WrapsAtSpacesInsideWordsAndAtLineBreaks) {
  const float size = 20;
  // The width is exactly that of the first two words: a line that just fits must stay whole, and
  // one pixel less must break it.
  const float width = Draw2D::MeasureText("alpha beta", size).x;
  EXPECT_EQ(Texts(Text::WrapLines("alpha beta gamma", size, width)),
            (std::vector<std::string>{"alpha beta", "gamma"}));
  EXPECT_EQ(Texts(Text::WrapLines("alpha beta gamma", size, width - 1)),
            (std::vector<std::string>{"alpha", "beta", "gamma"}));
  // Two breaks in a row keep an empty line between them, and an empty text still yields one empty
  // line rather than none.
  EXPECT_EQ(Texts(Text::WrapLines("alpha\n\nbeta", size, 1000)),
            (std::vector<std::string>{"alpha", "", "beta"}));
  EXPECT_EQ(Texts(Text::WrapLines("", size, 100)), (std::vector<std::string>{""}));

  // A word wider than the line is cut between characters, each piece as wide as fits.
  const float narrow = Draw2D::MeasureText("abcd", size).x;
  const auto pieces = Text::WrapLines("abcdefghij", size, narrow);
  EXPECT_EQ(Texts(pieces), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  for (const auto& line : pieces) {
    // Each piece reports the measured width of its own text, not the width it was allowed.
    EXPECT_LE(line.width, narrow);
    EXPECT_FLOAT_EQ(line.width, Draw2D::MeasureText(line.text, size).x);
  }
  // Multi-byte characters are never split, and a line keeps one character however narrow.
  EXPECT_EQ(Texts(Text::WrapLines("ÄÖ", size, 1)), (std::vector<std::string>{"Ä", "Ö"}));
}

class TextTest : public UiTest {
 protected:
  Text* Label(const std::string& text, int fontSize, Vector2 size) {
    return UiFactory::CreateText("Label", *root, text, fontSize, size);
  }
};

TEST_F(TextTest, LinesThatDoNotFitTheHeightAreDropped) {
  const float lineHeight = Draw2D::LineHeight(20);
  const float width = Draw2D::MeasureText("one two", 20).x;
  // The rectangle is as wide as "one two" and two lines high. The text wraps into four lines, so
  // the last two are dropped and the layout is marked truncated.
  Text* label = Label("one two three four five", 20, {width, lineHeight * 2});
  const Text::TextLayout& layout = label->Layout();
  EXPECT_EQ(Texts(layout.lines), (std::vector<std::string>{"one two", "three"}));
  EXPECT_TRUE(layout.truncated);
  // Each setter is followed by a new call to Layout(), since the lines depend on the overflow
  // modes. Vertical overflow brings back the dropped lines; horizontal overflow then stops the
  // wrapping altogether.
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(Texts(label->Layout().lines),
            (std::vector<std::string>{"one two", "three", "four", "five"}));
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(Texts(label->Layout().lines), (std::vector<std::string>{"one two three four five"}));
  EXPECT_FLOAT_EQ(label->PreferredWidth(), Draw2D::MeasureText("one two three four five", 20).x);
  label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  // The preferred height counts all four wrapped lines, although the rectangle has room for two.
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 4 * lineHeight);
}

TEST_F(TextTest, TheCanvasScaleSetsThePixelSize) {
  // Font size 40 at scale 0.5 is laid out at 20 pixels. Preferred sizes are in canvas units, so
  // the width measured in pixels is divided by 0.5, that is doubled.
  canvas->GetComponent<CanvasScaler>()->SetScaleFactor(0.5f);
  Text* label = Label("scaled", 40, {400, 100});
  EXPECT_FLOAT_EQ(label->Layout().pixelSize, 20);
  EXPECT_FLOAT_EQ(label->Layout().lineHeight, Draw2D::LineHeight(20));
  EXPECT_NEAR(label->PreferredWidth(), Draw2D::MeasureText("scaled", 20).x * 2, 1e-3);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* label = Label("a rather long caption for a small button", 40, {200, 60});
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextSizes(8, 60);
  const int shown = label->ShownFontSize();
  // The result must lie strictly between the limits. At a limit, the size would be set by the
  // clamp, and the checks of `shown` and `shown + 1` would say nothing about the fit.
  ASSERT_GT(shown, 8);
  ASSERT_LT(shown, 60);
  // Works out the fit independently: wrap at the label's width of 200, then compare the lines'
  // total height with 60. Pixels equal units here because the canvas scale is 1. The extra 0.01
  // absorbs rounding.
  auto fits = [&](int size) {
    const float px = static_cast<float>(size);
    const auto lines = Text::WrapLines(label->GetText(), px, 200);
    return static_cast<float>(lines.size()) * Draw2D::LineHeight(px) <= 60.01f;
  };
  EXPECT_TRUE(fits(shown));
  EXPECT_FALSE(fits(shown + 1));
  EXPECT_FALSE(label->Layout().truncated);

  RectTransform::Of(label->gameObject()).SetSizeDelta({2000, 2000});
  // With ample room the upper limit decides. It may exceed the label's own font size of 40.
  EXPECT_EQ(label->ShownFontSize(), 60);
}

TEST_F(TextTest, BadSizesAreRefusedWithAMessage) {
  Text* label = Label("x", 20, {100, 100});
  // Created after the label and before the setters, so it captures the messages of the refused
  // calls. Each refusal leaves the former value: 20 for the size and 1 for the spacing.
  LogCapture log;
  label->SetFontSize(0);
  label->SetLineSpacing(0);
  EXPECT_EQ(label->FontSize(), 20);
  EXPECT_FLOAT_EQ(label->LineSpacing(), 1);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "[Text - SetFontSize] The font size 0 of 'Canvas/Label' is not usable: give 1 or more."));
  EXPECT_TRUE(log.ContainsText("[Text - SetLineSpacing] The line spacing 0 is not usable"));
}

class TextDrawTest : public UiTest {
 protected:
  // The target has the size of the screen, so columns of the image match x in the UI.
  TextDrawTest() : UiTest(200, 100) {
    std::string error;
    target = OffscreenCanvas::Create(200, 100, error);
    EXPECT_TRUE(target) << error;
  }
  // Lit pixels in a column band of the screen (x from left to right, all rows).
  int LitColumns(int left, int right) {
    target->Draw().Clear(Color::Black());
    RenderQueue::Main().Draw(target->Draw());
    int lit = 0;
    for (int x = left; x < right; ++x) {
      for (int y = 0; y < 100; ++y) lit += target->PixelAt(x, y) == Pixel{0, 0, 0, 255} ? 0 : 1;
    }
    return lit;
  }
  std::unique_ptr<OffscreenCanvas> target;
};

TEST_F(TextDrawTest, AlignmentPlacesTheLinesInTheRectangle) {
  // The label covers the whole screen and four narrow letters fill only a small part of its width.
  // Left aligned they must stay out of columns 70 to 199, and right aligned out of columns 0 to
  // 129.
  Text* label = UiFactory::CreateText("Label", *root, "IIII", 30, {200, 100});
  label->SetAlignment(TextAnchor::UpperLeft);
  EXPECT_GT(LitColumns(0, 60), 0);
  EXPECT_EQ(LitColumns(70, 200), 0);
  label->SetAlignment(TextAnchor::MiddleRight);
  EXPECT_EQ(LitColumns(0, 130), 0);
  EXPECT_GT(LitColumns(140, 200), 0);
  // With alpha 0 the text must leave no trace at all, not even at the edges of its letters.
  label->SetColor(Color(1, 1, 1, 0));
  EXPECT_EQ(LitColumns(0, 200), 0);
}

}  // namespace
}  // namespace tuft::uitest
