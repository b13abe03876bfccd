/*
 * Routes the nets of a channel between terminals on its left and right sides, giving each net
 * vertical trunks on numbered tracks and horizontal stubs to its terminals. Route groups the
 * terminals into subnets and packs their trunks into tracks under left-to-right order rules. When
 * the rules form a cycle it splits one trunk and assigns all tracks anew; if that does not help,
 * it drops the rules and sets constraintsBroken. Emit then turns the final subnets into trunks,
 * stubs and jogs, so it must run last and once.
 */
#include "widgets/schematic/layout/ChannelRouter.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <set>

namespace schematic {

namespace {

constexpr int kMaxSplits = 64;

// A stretch of one net drawn as a single trunk from low to high, its terminals sorted by height. A
// net starts as one subnet and splitting adds more with the same net number. A track of -1 means
// unplaced, which FindCycle relies on.
struct Subnet {
    int net;
    QVector<int> terminals; // indexes into the channel's terminals
    int low, high;
    int jogLow = std::numeric_limits<int>::min(); // a dog-leg end that is no terminal
    int jogHigh = std::numeric_limits<int>::min();
    int track = -1;
};

// Meant for one call of Route: the subnets, used heights and result build up and are not cleared.
class Router {
public:
    Router(const QVector<ChannelTerminal>& terminals, int minGap) : t_(terminals), minGap_(minGap) {}

    ChannelRoute Route() {
        MakeSubnets();
        for (int split = 0; split <= kMaxSplits; ++split) {
            QVector<int> cycle;
            if (AssignTracks(cycle)) {
                Emit();
                return route_;
            }
            // The last round only tries the assignment, since no round would be left to place
            // another split.
            if (split == kMaxSplits || !SplitOne(cycle))
                break;
        }
        route_.constraintsBroken = true;
        // Splits already made stay, so the result may hold jogs here too.
        AssignIgnoringConstraints();
        Emit();
        return route_;
    }

private:
    void MakeSubnets() {
        QHash<int, QVector<int>> byNet;
        for (int i = 0; i < t_.size(); ++i) {
            byNet[t_[i].net] << i;
            used_.insert(t_[i].y);
        }
        QList<int> nets = byNet.keys();
        // Hash order is not fixed, so the nets are sorted to give the same input the same route.
        std::sort(nets.begin(), nets.end());
        for (int net : nets) {
            QVector<int>& terms = byNet[net];
            std::sort(terms.begin(), terms.end(), [&](int a, int b) { return t_[a].y < t_[b].y; });
            // A net with one terminal has nothing to join and gets no wire, though its height
            // stays marked as used.
            if (terms.size() < 2)
                continue;
            // Two terminals facing each other at one height need only a straight wire and take up
            // no track.
            if (terms.size() == 2 && t_[terms[0]].y == t_[terms[1]].y &&
                t_[terms[0]].right != t_[terms[1]].right) {
                route_.straights << ChannelRoute::Straight{net, t_[terms[0]].y};
                continue;
            }
            subnets_ << Subnet{net, terms, t_[terms.front()].y, t_[terms.back()].y};
        }
    }

    // Left-edge packing of trunks into tracks, a trunk only after every
    // trunk that must lie left of it. False with the trunks left over when
    // the order rules form a cycle.
    bool AssignTracks(QVector<int>& cycle) {
        const int count = static_cast<int>(subnets_.size());
        QVector<QVector<int>> successors(count), predecessors(count);
        QVector<int> indegree(count, 0);
        // Subnets with a terminal at each height, by side.
        QHash<int, std::pair<QVector<int>, QVector<int>>> atHeight;
        for (int s = 0; s < count; ++s) {
            subnets_[s].track = -1;
            for (int term : subnets_[s].terminals) {
                auto& sides = atHeight[t_[term].y];
                (t_[term].right ? sides.second : sides.first) << s;
            }
        }
        QList<int> heights = atHeight.keys();
        std::sort(heights.begin(), heights.end());
        for (int y : heights) {
            const auto& sides = atHeight[y];
            for (int left : sides.first) {
                for (int right : sides.second) {
                    if (subnets_[left].net == subnets_[right].net)
                        continue;
                    // At a shared height the left stub runs right to its trunk and the right stub
                    // runs left to its own. They would overlap unless the left terminal's trunk
                    // has the lower track.
                    successors[left] << right;
                    predecessors[right] << left;
                    // A pair that meets at several heights is counted each time, and successors
                    // holds it as often, so the countdown below still reaches 0.
                    ++indegree[right];
                }
            }
        }
        // Ordered by low end and then by index, which gives the packing its order and makes ties
        // repeatable.
        std::set<std::pair<int, int>> ready;
        for (int s = 0; s < count; ++s)
            if (indegree[s] == 0)
                ready.insert({subnets_[s].low, s});
        int assigned = 0, track = 0;
        while (assigned < count) {
            if (ready.empty()) {
                cycle = FindCycle(predecessors);
                return false;
            }
            QVector<int> chosen;
            long long lastHigh = std::numeric_limits<long long>::min();
            for (const auto& [low, s] : ready) {
                // Fills one track from low to high. With a gap of 2, trunks 0-10, 5-8 and 12-20
                // put the first and third on this track and leave the second for a later one. The
                // wide type keeps the sum from overflowing.
                if (chosen.isEmpty() || low >= lastHigh + minGap_) {
                    chosen << s;
                    lastHigh = subnets_[s].high;
                }
            }
            for (int s : chosen) {
                ready.erase({subnets_[s].low, s});
                subnets_[s].track = track;
                ++assigned;
            }
            // Successors are released only once the track is full, so a trunk cannot share a track
            // with one that must lie left of it.
            for (int s : chosen)
                for (int next : successors[s])
                    if (--indegree[next] == 0)
                        ready.insert({subnets_[next].low, next});
            ++track;
        }
        route_.tracks = track;
        return true;
    }

    // Walks back from an unplaced trunk over unplaced predecessors until a
    // trunk repeats: the trunks from there on form a cycle.
    QVector<int> FindCycle(const QVector<QVector<int>>& predecessors) const {
        int start = -1;
        for (int s = 0; s < subnets_.size() && start < 0; ++s)
            if (subnets_[s].track < 0)
                start = s;
        QHash<int, int> seenAt;
        QVector<int> walk;
        int current = start;
        while (current >= 0 && !seenAt.contains(current)) {
            seenAt.insert(current, static_cast<int>(walk.size()));
            walk << current;
            int next = -1;
            for (int p : predecessors[current])
                if (subnets_[p].track < 0) {
                    next = p;
                    break;
                }
            current = next;
        }
        // Drops the steps that merely led into the cycle: a walk over 4, 2, 7 and back to 2
        // returns 2 and 7.
        return current < 0 ? walk : walk.mid(seenAt.value(current));
    }

    // Splits one trunk of a cycle: at its middle terminal when it has three
    // or more, else at a free height between its two terminals.
    bool SplitOne(const QVector<int>& cycle) {
        int best = -1;
        for (int s : cycle) {
            const Subnet& sub = subnets_[s];
            // Prefers the trunk with the most terminals and, among equals, the longest, which
            // leaves more room for a free height.
            if (best < 0 || sub.terminals.size() > subnets_[best].terminals.size() ||
                (sub.terminals.size() == subnets_[best].terminals.size() &&
                 sub.high - sub.low > subnets_[best].high - subnets_[best].low))
                best = s;
        }
        if (best < 0)
            return false;
        const Subnet whole = subnets_[best];
        Subnet first = whole, second = whole;
        constexpr int kNone = std::numeric_limits<int>::min();
        if (whole.terminals.size() >= 3) {
            // The middle terminal goes into both halves, and its stub will join their two tracks,
            // so no jog is needed. Five terminals split into 0 to 2 and 2 to 4.
            const int middle = static_cast<int>(whole.terminals.size()) / 2;
            first.terminals = whole.terminals.mid(0, middle + 1);
            second.terminals = whole.terminals.mid(middle);
            first.high = second.low = t_[whole.terminals[middle]].y;
            first.jogHigh = second.jogLow = kNone;
        } else {
            const int y = FreeHeight(whole.low, whole.high);
            // Without a free height the split fails and Route falls back to ignoring the order
            // rules.
            if (y == kNone)
                return false;
            used_.insert(y);
            first.terminals.clear();
            second.terminals.clear();
            for (int term : whole.terminals)
                (t_[term].y < y ? first.terminals : second.terminals) << term;
            first.high = second.low = y;
            // The equal marks let Emit find the two halves again; the outer ends keep any marks
            // the whole trunk had.
            first.jogHigh = second.jogLow = y;
        }
        subnets_[best] = first;
        subnets_ << second;
        return true;
    }

    // A height strictly between low and high that no terminal, straight wire
    // or dog-leg uses, nearest the middle; keeps 2 units clear.
    int FreeHeight(int low, int high) const {
        const int middle = low + (high - low) / 2;
        // Searches outward from the middle, lower side first. Between 0 and 20 with 10 in use, 8
        // to 12 are too close, so 7 is returned.
        for (int d = 0; d <= (high - low) / 2; ++d) {
            for (int y : {middle - d, middle + d}) {
                if (y <= low + 1 || y >= high - 1)
                    continue;
                if (!used_.contains(y) && !used_.contains(y - 1) && !used_.contains(y + 1) &&
                    !used_.contains(y - 2) && !used_.contains(y + 2))
                    return y;
            }
        }
        return std::numeric_limits<int>::min();
    }

    void AssignIgnoringConstraints() {
        QVector<int> order(subnets_.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return subnets_[a].low < subnets_[b].low; });
        QVector<long long> trackEnd;
        for (int s : order) {
            int track = 0;
            // Takes the first track whose last trunk ends far enough below, so trunks sharing a
            // track still keep their gap; only the left-to-right rule is given up.
            while (track < trackEnd.size() && subnets_[s].low < trackEnd[track] + minGap_)
                ++track;
            if (track == trackEnd.size())
                trackEnd << 0;
            trackEnd[track] = subnets_[s].high;
            subnets_[s].track = track;
        }
        route_.tracks = static_cast<int>(trackEnd.size());
    }

    void Emit() {
        // Tracks of each terminal: one, or two where a trunk was split there.
        QHash<int, std::pair<int, int>> termTracks;
        for (const Subnet& sub : subnets_) {
            // Terminals at one height on the same side make a trunk of no length, which is left
            // out.
            if (sub.low < sub.high)
                route_.trunks << ChannelRoute::Trunk{sub.net, sub.track, sub.low, sub.high};
            for (int term : sub.terminals) {
                auto found = termTracks.find(term);
                // A split's middle terminal is never an end of its trunk, so a terminal belongs to
                // two subnets at most and a pair is enough.
                if (found == termTracks.end())
                    termTracks.insert(term, {sub.track, -1});
                else
                    found->second = sub.track;
            }
        }
        QList<int> terms = termTracks.keys();
        std::sort(terms.begin(), terms.end());
        for (int term : terms) {
            const auto [track, other] = termTracks.value(term);
            route_.stubs << ChannelRoute::Stub{t_[term].net, t_[term].y, t_[term].right, track, other};
        }
        for (int a = 0; a < subnets_.size(); ++a) {
            if (subnets_[a].jogHigh == std::numeric_limits<int>::min())
                continue;
            for (int b = 0; b < subnets_.size(); ++b) {
                // Dog-leg heights are reserved when chosen, so equal marks within a net belong to
                // the two halves of one split.
                if (subnets_[b].net == subnets_[a].net && subnets_[b].jogLow == subnets_[a].jogHigh)
                    route_.jogs << ChannelRoute::Jog{subnets_[a].net, subnets_[a].jogHigh, subnets_[a].track,
                                                     subnets_[b].track};
            }
        }
    }

    // A reference, so the caller's terminals must outlive the router; in RouteChannel the router
    // is gone before the call returns.
    const QVector<ChannelTerminal>& t_;
    const int minGap_;
    QVector<Subnet> subnets_;
    QSet<int> used_;
    ChannelRoute route_;
};

} // namespace

ChannelRoute RouteChannel(const QVector<ChannelTerminal>& terminals, int minGap) {
    return Router(terminals, minGap).Route();
}

} // namespace schematic
