#include "help.h"

#include "hj212_version.h"
#include "messages.h"

std::string HelpText() {
  return Translated(R"(Usage: hj212crc [FILE]...
  or:  hj212crc -s TEXT | -x HEX [-s TEXT | -x HEX]...
  or:  hj212crc --check [--verbose | --status] [--strict] [--json] [-j N] [FILE]...
  or:  hj212crc --explain [--encoding NAME] [--json] [FILE]...
  or:  hj212crc --frame [FILE]...
  or:  hj212crc --listen [ADDRESS:]PORT [--reply | --forward HOST:PORT] [--explain] ...
The HJ 212 check value (CRC-16) of files, texts and bytes; verify, explain or frame
HJ 212 packets. With no FILE, or when FILE is -, read standard input. Values are four
upper-case hex digits.

  -s, --string TEXT    print the value of TEXT's bytes
      --encoding NAME  the bytes of -s TEXT in utf-8, or in gbk or cp936, both code
                       page 936 as a Simplified-Chinese Windows system has it; a
                       character the encoding lacks is an error. Without this option
                       utf-8, but on Windows the system's code page, as its desktop
                       programs use it. With --explain, the encoding the text of
                       packets is shown in. Files are never converted
  -x, --hex HEX        print the value of the bytes written in HEX ("2323 30 30")
      --check          verify every packet (##, four-digit length, data segment, check
                       value, CR LF) found in the input, and report each bad one as
                       FILE:LINE: reason, with the likeliest mistake when the bytes prove
                       it (below); warnings (FILE:LINE: warning: reason) and a summary
                       go to standard error
      --verbose        with --check, also print FILE:LINE: OK for each good packet
      --status         with --check, print nothing: the exit status tells
      --strict         with --check, also fail lower-case check digits and text
                       outside packets (otherwise accepted without a word), data
                       segments over 1024 bytes (otherwise a warning), and a Flag that
                       says split without PNUM and PNO, or the reverse (otherwise not
                       read, to keep a plain check fast; --explain warns of it)
      --explain        show every packet part by part: header, length, each field (QN
                       as a date and time, Flag decoded, PW as ******), the CP area as a
                       table, and the check value received and computed
      --json           with --check or --explain, one JSON object per line on standard
                       output, warnings too; its "status" is "failed", "warning" or "ok"
      --show-password  with --check or --explain, show PW values instead of ******
  -j, --jobs N         with --check, check each regular file with N threads (1 to 64);
                       the reports are the same as with one. Default: as many as there
                       are cores, up to 8, for a file over 64 MiB. Pipes, terminals and
                       serial devices are always read on one thread, as the bytes come
      --frame          frame each input line (without its CR LF or LF) as a packet
      --listen [ADDRESS:]PORT
                       take TCP connections from data loggers on PORT (every
                       interface, IPv4 and IPv6) or on ADDRESS ([::1]:4000); each is
                       reported as --check (or --explain) reports a file of its bytes,
                       as PEER (MN mn):LINE: reason, with its connection's events on
                       standard error; --verbose, --strict, --json and --show-password
                       as with --check. Ctrl+C or SIGTERM stops, with the summary
      --reply          with --listen, answer good packets whose Flag asks for it with the
                       data reply (CN 9014) of their edition, as a platform does
      --forward HOST:PORT
                       with --listen, relay each connection to the platform at
                       HOST:PORT, bytes unchanged both ways, both directions checked
      --max-connections N
                       with --listen, refuse connections beyond N open (default 1000)
      --idle-timeout SECONDS
                       with --listen, close a connection silent for so long (default
                       600)
      --help           show this help and exit
      --version        show the version and exit

Packets are found by their header and declared length, so a log line with a time stamp
before the packet, a data segment holding a line break and a packet that arrives in
pieces are all checked; after a bad packet the scan resumes at the next header. Input is
read as it comes: a pipe, a socket or a serial device (on Windows COM3, \\.\COM10) is
reported packet by packet, and Ctrl+C ends the check with its summary. On Windows, names
go to the console as it shows them, and in UTF-8 to a file or a pipe.

The usual mismatches, named after a reason only when they reproduce the value exactly:
  encoding     ...: 2080 is the value of the data segment encoded as GBK (it was sent
               as UTF-8), and the reverse
  other CRC    ...: 000D is the CRC-16/MODBUS of the data segment
  other bytes  ...: 6D40 is the value of the header and the data segment (or of the
               data segment and CR LF, or of the whole packet)
  put in       declared length 101, found 104; ...: without the line break after byte
               78 and the space after byte 77, length and check value match
  length       declared length 136, found 144; the check value matches the 144 bytes
               found: only the length is wrong: 136 is the number of characters; the
               length counts bytes (or the length in GBK, or in UTF-8)
  zero         check value "6C0" has three hex digits: 06C0 is computed
  escapes      ...: the line ends in the four characters \r\n, as source code writes
               CR LF
  line end     ...(found "\n"): the check value matches: only the CR is missing

Examples:
  hj212crc -s 'QN=20240501100000000;ST=22;CN=2011;PW=123456;MN=A0001;CP=&&&&'
  hj212crc --encoding gbk -s '校验'
  hj212crc -x '31 32 33 34 35 36 37 38 39'        # 2F80
  hj212crc segment.bin
  hj212crc --check platform.log
  hj212crc --check --json platform.log | jq 'select(.status != "ok")'
  hj212crc --explain --encoding gbk capture.bin
  stty -F /dev/ttyUSB0 9600 raw && hj212crc --check --verbose /dev/ttyUSB0
  hj212crc --listen 9000 --reply --verbose          # a stand-in platform
  hj212crc --listen 9000 --forward platform.example.cn:9000   # watch a deployed logger
  mode COM3 BAUD=9600 DATA=8 PARITY=N STOP=1 && hj212crc --check --verbose COM3
  nc -l 9000 | hj212crc --check -
  hj212crc --frame segments.txt > packets.txt

Exit status: 0 all good, 1 a packet failed (or a line could not be framed),
2 a usage error or a file that could not be read.
)");
}

std::string VersionText() { return "hj212crc " HJ212_VERSION_STRING "\n"; }
