#pragma once

class QColor;
class QFrame;

// Hairline rules between rows.
namespace divisor {

// A 1-pixel rule in the theme's divider colour, indented from the left.
QFrame *horizontal(int sangria = 0);
// A rule inside a tinted card, in the card's own text colour at 15 %.
QFrame *sobre(const QColor &texto);

} // namespace divisor
