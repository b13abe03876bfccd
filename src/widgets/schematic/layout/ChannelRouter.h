#pragma once

#include <QVector>

namespace schematic {

// A net meeting a channel between two layers: at height y on its left edge
// (the right side of the layer before) or its right edge.
struct ChannelTerminal {
    int y = 0;
    bool right = false;
    int net = -1;
};

// The wires of one channel, by track (track 0 nearest the left edge).
struct ChannelRoute {
    struct Trunk {
        int net, track, low, high;
    };
    // From the channel edge to the farthest of the tracks (one, or two
    // where a trunk is split at this terminal).
    struct Stub {
        int net, y;
        bool right;
        int track, otherTrack;
    };
    struct Straight {
        int net, y;
    };
    struct Jog {
        int net, y, track, otherTrack;
    };
    int tracks = 0;
    QVector<Trunk> trunks;
    QVector<Stub> stubs;
    QVector<Straight> straights;
    QVector<Jog> jogs;
    bool constraintsBroken = false; // could not keep every wire apart (never seen in practice)
};

// Routes one channel: each net gets a vertical trunk on a track spanning its
// terminals, with horizontal stubs to the edges. Two trunks on one track
// keep `minGap` apart; a terminal's stub never runs along another net's
// stub at the same height (the net reaching in from the left takes the
// track further left). Where those rules form a cycle a trunk is split
// (dog-leg) at one of its terminals or at a free height between them.
ChannelRoute RouteChannel(const QVector<ChannelTerminal>& terminals, int minGap);

} // namespace schematic
