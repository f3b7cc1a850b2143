#include "exchange/export/ExportPieces.h"

#include "platform/Workers.h"

#include <algorithm>
#include <vector>

namespace Export {
namespace {

// The streams the pieces of this thread's exports are made in, kept with
// their buffers from one export to the next.
std::vector<ExportStream>& SpareStreams()
{
    thread_local std::vector<ExportStream> streams;
    return streams;
}

// Fewer pieces than this are written faster straight into the output than
// handed out (a small die's block).
constexpr std::size_t kLeastPieces = 4;

} // namespace

void WriteInPieces(ExportStream& out, std::size_t count, std::size_t piece, const PieceWriter& write)
{
    piece = std::max<std::size_t>(piece, 1);
    const std::size_t pieces = (count + piece - 1) / piece;
    if (pieces < kLeastPieces) {
        if (count != 0)
            write(out, 0, count);
        return;
    }
    // Not RunRanges over the whole list: its ranges would hold the whole
    // output at once. The pieces are of the caller's size, made a round at a
    // time, as many a round as the threads take ranges of one call.
    const std::size_t perRound = platform::workers::RangesFor(pieces, 1);
    // Two rounds' streams: while one round is made, the one before goes out.
    std::vector<ExportStream>& streams = SpareStreams();
    while (streams.size() < 2 * perRound)
        streams.emplace_back();
    // A round cut short by an exception leaves its pieces behind.
    for (ExportStream& stream : streams)
        stream.Clear();
    const auto putOut = [&](std::size_t round) {
        const std::size_t made = std::min(perRound, pieces - round * perRound);
        for (std::size_t j = 0; j < made; ++j)
            out.Append(streams[(round % 2) * perRound + j]);
    };
    const std::size_t rounds = (pieces + perRound - 1) / perRound;
    for (std::size_t round = 0; round < rounds; ++round) {
        const std::size_t first = round * perRound;
        const std::size_t inRound = std::min(perRound, pieces - first);
        // The round before goes out as the first job, the one job that
        // touches out, beside this round's pieces.
        const std::size_t putting = round == 0 ? 0 : 1;
        platform::workers::RunAll(inRound + putting, [&](std::size_t job) {
            if (job < putting) {
                putOut(round - 1);
                return;
            }
            const std::size_t j = job - putting;
            const std::size_t from = (first + j) * piece;
            write(streams[(round % 2) * perRound + j], from, std::min(count, from + piece));
        });
    }
    putOut(rounds - 1);
}

} // namespace Export
