// The packet check of a file by several threads, reported as one scanner (packet_scanner.h)
// would report it.
//
// The file is cut into segments, which the threads take in turn. Each segment is scanned by a
// scanner of its own that starts at its first byte, not knowing what came before, and keeps
// what it finds. The scanner that started at the file's first byte is exact, and it goes on
// past the end of its segment into the next until it reports a packet that verifies where the
// next segment's scanner reported the same one: from there on the two scanners are in the same
// state (a good packet is skipped whole and ends any text), so the next one's findings are the
// exact ones. Every segment's scanner goes on into the next in the same way, as soon as both
// are scanned, so each byte is scanned once and a short stretch beyond each cut twice. Where
// two never meet, the exact scanner goes on alone through the segments after, until it meets
// one of their scanners.
//
// Nearly every report of a log prints nothing, and one thread that took each in file order
// would keep the others waiting. So the threads keep only what the sink needs one by one, with
// its line number; the reports it only counts become a number in their place, and beyond the
// stretch where a meeting may be the scanners count those packets themselves. The caller's
// thread follows the exact scanner from meeting to meeting and passes on what it found, in
// file order; no thread waits for another unless it is that far ahead. Each thread reads into
// buffers of its own and lends its scanners marks of its own, which stay in its core's cache.
//
// Memory, whatever the file's size: each thread's buffers, as many as it has held segments
// read and not yet passed on at once (two or three in a log, never more than the 2 x threads
// + 2 slots), the scanners' marks, and what they found: about 1 MiB a thread on a log, 5 MiB
// more on input of nothing but bad headers (one finding every four bytes).
#ifndef HJ212_PARALLEL_CHECK_H_
#define HJ212_PARALLEL_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "hj212/packet_scanner.h"

// Reads up to `size` bytes at `offset` and returns how many: fewer only at the end, or where
// reading failed, and then with `error` saying why. Called from several threads at once.
using Hj212ReadAt = std::function<long(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                                       std::string& error)>;

struct Hj212ParallelOptions {
  unsigned threads = 1;
  std::size_t segment = 128 * 1024;  // bytes scanned by one scanner
};

// Scans everything `read` gives from offset 0 until it gives no more, and reports to `sink`
// what a Hj212PacketScanner fed the same bytes in order reports, Finish included, with the same
// lines (offset() of each place is 0). The reports that the sink counts (CountedReports(),
// asked once: the answer must hold for the whole check) come as one OnCounted for each run of
// them between two reports passed on by themselves. Before each segment's reports,
// `keep_going` may stop it. Where reading failed, it reports what that scanner reports of the
// bytes before the failure, without Finish, as one reading the file in order would, and
// returns false with `error`.
bool Hj212CheckInParallel(const Hj212ParallelOptions& options, const Hj212ReadAt& read,
                          Hj212PacketSink& sink, const std::function<bool()>& keep_going,
                          std::string& error);

#endif  // HJ212_PARALLEL_CHECK_H_
