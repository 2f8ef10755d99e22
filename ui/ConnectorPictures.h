#pragma once
// The probe pictures of the Setup page, drawn rather than loaded: the probe connector split
// into its physical groups, the same over the two half connectors of the half midbus cable,
// the slot interposers with their width and the PER / PET sides, and the colour swatches of
// the reference clock cables. The MUX and Events pages draw the split with one group
// highlighted.
#include <QColor>
#include <QPixmap>
#include <cstdint>

// The size of the split, group row and interposer pictures.
QSize ConnectorPictureSize();

// Splits by physical group row: 0 one group W, 1 Y beside W, 2 Y over W, 3 Z and Y over X
// and W. highlightGroup (0..3 for W..Z) is drawn green; -1 highlights nothing. A split
// outside 0..3 gives the connector with a question mark.
QPixmap ConnectorSplitPicture(int split, bool halfMidbus, int highlightGroup = -1);

// The picture of a physical group row for a cable: the split for the midbus cables (and no
// or an unknown cable), the interposer for the slot interposers (the same on every row).
QPixmap GroupRowPicture(uint32_t cableType, int row);

// The interposer of a cable code (0, 2, 3, 4, 5); other codes draw the question mark.
QPixmap InterposerPicture(uint32_t cableType);

// Brown, red, orange and yellow for the reference clock outputs 0..3; gray for others.
QColor RefClockColour(int output);
QPixmap RefClockSwatch(int output);
