#pragma once

class CampoTexto;
class QString;
class QWidget;

// The one name limit (nombres::kLongitudMaxima) on a name field, called once
// its stored text is set: a counter under the field, and a maximum length
// that never cuts what is there. A stored name that is longer stays whole,
// with `pedirAcortar` under it while it does not fit, and can only be
// shortened; the dialog's own check refuses Save until it fits.
// Returns the block holding the field and its counter, for the layout.
QWidget *limitarNombre(CampoTexto *campo, const QString &pedirAcortar);
