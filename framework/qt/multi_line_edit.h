// The multi-line edit control on Qt: a QPlainTextEdit that paints a long line by the part a
// paint shows.
#ifndef HJ212_FRAMEWORK_QT_MULTI_LINE_EDIT_H_
#define HJ212_FRAMEWORK_QT_MULTI_LINE_EDIT_H_

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>

class QPainter;
class QRect;
class QTextBlock;

namespace afx_qt {

// QPlainTextEdit hands every glyph of a line to the paint engine, whatever part of the line a
// paint covers, and shapes the whole line again for each paint. With a pasted megabyte on one
// line every paint of the field took 50 to 150 ms: the caret's blink, and its removal when a
// click on 计算 takes the focus, which made the first press after the paste slow. A block
// that long keeps its shaped glyphs between paints here, and a paint draws the glyphs of the
// part it covers only, with QPlainTextEdit's own colours, selection and caret, so that the
// field shows what QPlainTextEdit would. What Qt would draw differently from a line's parts
// (text from right to left, an input method's composition, overwrite mode, a selection without
// colours of its own) is left to QPlainTextEdit.
class MultiLineEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  using PaintContext = QAbstractTextDocumentLayout::PaintContext;

  bool PaintsByParts(const PaintContext& context) const;
  // Calls `visit(block, offset, bounds)` for each block from the first the viewport shows
  // (offset: where the block's layout is drawn; bounds: its area in the viewport) until a
  // block starts below the viewport or `visit` returns false.
  template <typename Visit>
  void VisitShownBlocks(Visit visit) const;
  void PaintBlock(QPainter& painter, const QTextBlock& block, const QPointF& offset,
                  const QRect& exposed, const PaintContext& context) const;
};

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_MULTI_LINE_EDIT_H_
