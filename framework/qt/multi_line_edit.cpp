#include "multi_line_edit.h"

#include <limits>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>

namespace afx_qt {

namespace {

// The field shows fewer than a hundred characters of a line: a block this long is drawn by
// the part a paint covers.
constexpr int kLongBlock = 1024;
// Characters drawn on either side of the covered part, which the clip then cuts: a glyph's
// ink may reach beyond its advance, and one may be shaped with its neighbours.
constexpr int kMargin = 16;
// The right end of a line's area, as Qt's text layout reckons it (its fixed-point maximum).
constexpr qreal kLineAreaRight = std::numeric_limits<int>::max() / 256;

// Nothing before the Hebrew block is written from right to left: the common case, a log in
// ASCII, needs no look-up in the character tables.
constexpr char32_t kFirstRightToLeft = 0x0590;

// Whether the text holds a character written from right to left, which would put the line's
// parts out of the characters' order.
bool HasRightToLeft(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (c < kFirstRightToLeft) {
      continue;
    }
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI:
        return true;
      default:
        break;
    }
  }
  return false;
}

// The characters of one line a paint covers, with a margin.
struct Part {
  QTextLine line;
  int from;
  int length;
};

std::vector<Part> CoveredParts(const QTextLayout& layout, const QPointF& origin,
                               const QRectF& clip) {
  std::vector<Part> parts;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    const qreal top = origin.y() + line.y();
    if (top > clip.bottom()) {
      break;
    }
    if (top + line.height() < clip.top()) {
      continue;
    }
    const int start = line.textStart();
    const int end = start + line.textLength();
    const int from = qMax(start, line.xToCursor(clip.left() - origin.x()) - kMargin);
    const int to = qMin(end, line.xToCursor(clip.right() - origin.x()) + kMargin);
    parts.push_back({line, from, qMax(0, to - from)});
  }
  return parts;
}

void DrawParts(QPainter& painter, const std::vector<Part>& parts, const QPointF& origin) {
  for (const Part& part : parts) {
    if (part.length == 0) {
      continue;
    }
    for (const QGlyphRun& run : part.line.glyphRuns(part.from, part.length)) {
      painter.drawGlyphRun(origin, run);
    }
  }
}

// Where a selection shows on the covered lines, as Qt's text layout fills it: the selected
// characters' advances, the whole line when the selection spans it, and a quarter of the
// line's height past its end for a selected line break.
QPainterPath SelectedArea(const QTextLayout& layout, const std::vector<Part>& parts,
                          const QPointF& origin, const QTextLayout::FormatRange& selection,
                          const QRectF& clip) {
  QPainterPath area;
  area.setFillRule(Qt::WindingFill);
  const int selection_end = selection.start + selection.length;
  for (const Part& part : parts) {
    const QTextLine& line = part.line;
    QRectF line_rect = line.naturalTextRect().translated(origin);
    line_rect.setBottom(qCeil(line_rect.bottom()));
    const bool last = line.lineNumber() == layout.lineCount() - 1;
    const int start = line.textStart();
    const int end = start + line.textLength();
    const int length_with_break = line.textLength() + (last ? 1 : 0);
    if (start > selection_end || start + length_with_break <= selection.start) {
      continue;
    }
    const bool starts_inside = start <= selection.start;
    const bool ends_inside = selection_end < start + length_with_break;
    if (line.textLength() > 0 && (starts_inside || ends_inside)) {
      const qreal left = origin.x() + line.cursorToX(qMax(selection.start, start));
      const qreal right = origin.x() + line.cursorToX(qMin(selection_end, end));
      const qreal height =
          line.ascent() + line.descent() + (line.leadingIncluded() ? qMax(0.0, line.leading()) : 0);
      if (right > left) {
        const QRectF selected(left, origin.y() + line.y(), right - left, height);
        area.addRect((line_rect & clip & selected).toAlignedRect());
      }
    } else {
      area.addRect(line_rect & clip);
    }
    if (!ends_inside && last &&
        !(layout.textOption().flags() & QTextOption::ShowLineAndParagraphSeparators)) {
      area.addRect(
          QRectF(line_rect.right(), line_rect.top(), line_rect.height() / 4, line_rect.height()) &
          clip);
    }
  }
  return area;
}

// A line's covered parts with its selections, in the order Qt's text layout draws them: each
// selection's background and its text in the selection's colour, then the rest of the text.
void DrawLayout(QPainter& painter, const QTextLayout& layout, const QPointF& offset,
                const QList<QTextLayout::FormatRange>& selections, const QRectF& clip) {
  const QPointF origin = offset + layout.position();
  const std::vector<Part> parts = CoveredParts(layout, origin, clip);
  QPainterPath selected;
  for (const QTextLayout::FormatRange& selection : selections) {
    const QPainterPath area = SelectedArea(layout, parts, origin, selection, clip);
    painter.save();
    painter.setPen(selection.format.penProperty(QTextFormat::OutlinePen));
    painter.setBrush(selection.format.background());
    painter.drawPath(area);
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setPen(QPen(selection.format.foreground(), 0));
    DrawParts(painter, parts, origin);
    painter.restore();
    selected += area;
  }
  painter.save();
  if (!selected.isEmpty()) {
    QRectF line_area = layout.boundingRect().translated(origin);
    line_area.setRight(kLineAreaRight);
    QPainterPath unselected;
    unselected.addRect(line_area & clip);
    painter.setClipPath(unselected - selected, Qt::IntersectClip);
  }
  DrawParts(painter, parts, origin);
  painter.restore();
}

}  // namespace

void MultiLineEdit::paintEvent(QPaintEvent* event) {
  // Qt's layout drops a line's glyphs after each draw and would shape the line anew.
  VisitShownBlocks([](const QTextBlock& block, const QPointF&, const QRectF&) {
    if (block.length() > kLongBlock) {
      block.layout()->setCacheEnabled(true);
    }
    return true;
  });
  const PaintContext context = getPaintContext();
  if (!PaintsByParts(context)) {
    QPlainTextEdit::paintEvent(event);
    return;
  }
  QPainter painter(viewport());
  // As QPlainTextEdit: nothing past the document's right margin.
  QRect exposed = event->rect();
  const qreal left = contentOffset().x();
  const qreal width = qMax(static_cast<qreal>(viewport()->width()),
                           document()->documentLayout()->documentSize().width());
  exposed.setRight(
      qMin(exposed.right(), static_cast<int>(left + width - document()->documentMargin())));
  painter.setClipRect(exposed);
  VisitShownBlocks([&](const QTextBlock& block, const QPointF& offset, const QRectF& bounds) {
    if (block.isVisible() && bounds.bottom() >= exposed.top() && bounds.top() <= exposed.bottom()) {
      PaintBlock(painter, block, offset, exposed, context);
    }
    return true;
  });
}

bool MultiLineEdit::PaintsByParts(const PaintContext& context) const {
  if (overwriteMode()) {
    return false;
  }
  for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
    if (selection.format.foreground().style() == Qt::NoBrush ||
        selection.format.background().style() == Qt::NoBrush ||
        selection.format.hasProperty(QTextFormat::FullWidthSelection)) {
      return false;
    }
  }
  bool long_block = false;
  bool by_parts = true;
  VisitShownBlocks([&](const QTextBlock& block, const QPointF&, const QRectF&) {
    by_parts = block.layout()->preeditAreaText().isEmpty() &&
               block.textDirection() == Qt::LeftToRight && !HasRightToLeft(block.text());
    long_block = long_block || block.length() > kLongBlock;
    return by_parts;
  });
  return by_parts && long_block;
}

template <typename Visit>
void MultiLineEdit::VisitShownBlocks(Visit visit) const {
  QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF bounds = blockBoundingRect(block).translated(offset);
    if (!visit(block, offset, bounds)) {
      return;
    }
    offset.ry() += bounds.height();
    if (offset.y() > viewport()->height()) {
      return;
    }
  }
}

void MultiLineEdit::PaintBlock(QPainter& painter, const QTextBlock& block, const QPointF& offset,
                               const QRect& exposed, const PaintContext& context) const {
  const QTextLayout& layout = *block.layout();
  const int start = block.position();
  const int length = block.length();
  QList<QTextLayout::FormatRange> selections;
  for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
    const int from = selection.cursor.selectionStart() - start;
    const int to = selection.cursor.selectionEnd() - start;
    if (from < length && to > 0 && to > from) {
      selections.append({from, to - from, selection.format});
    }
  }
  DrawLayout(painter, layout, offset, selections, exposed);
  const bool shows_caret = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
  if (shows_caret && context.cursorPosition >= start && context.cursorPosition < start + length) {
    layout.drawCursor(&painter, offset, context.cursorPosition - start, cursorWidth());
  }
}

}  // namespace afx_qt
