#!/usr/bin/python3
"""hj212crc --listen with real clients on loopback: each connection's reports equal --check's
on its bytes saved as a file, however the bytes are split and the connections interleaved;
--forward passes both directions byte for byte; --reply's replies pass --check for each
edition; hostile peers leave memory bounded and the others served; a standard output that is
not read holds the loggers back without timing them out or losing a report; a stop mid-packet
is reported; a port in use, an address that does not exist and a port the user may not take
are one line and exit status 2.
    listen_test.py FIXTURES PROGRAM...   (the program's command, such as wine64 hj212crc.exe)
"""
import hashlib
import os
import random
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

FIXTURES = sys.argv[1]
TOOL = sys.argv[2:]
ON_WINE = any("wine" in os.path.basename(part) for part in TOOL[:1])
WORK = tempfile.mkdtemp(prefix="listen_test.")
LOGS = ["good.log", "bad.log", "mistakes.log", "truncated.log", "hidden_faults.log",
        "explain.log", "copied.log", "strict.log"]
failures = []


def fail(message):
    failures.append(message)
    print("listen_test: " + message, flush=True)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Receiver:
    """The tool listening, its output in files that are read once it has ended."""

    def __init__(self, *arguments, stdout=None):
        self.port = free_port()
        self.out = os.path.join(WORK, "out%d" % self.port)
        self.err = os.path.join(WORK, "err%d" % self.port)
        with open(self.out, "wb") as out, open(self.err, "wb") as err:
            self.process = subprocess.Popen(
                TOOL + ["--listen", "127.0.0.1:%d" % self.port] + list(arguments),
                stdout=out if stdout is None else stdout, stderr=err, stdin=subprocess.DEVNULL)
        deadline = time.time() + 30
        while "listening on" not in self.read(self.err):
            if time.time() > deadline or self.process.poll() is not None:
                raise SystemExit("listen_test: the receiver did not start: " + self.read(self.err))
            time.sleep(0.05)

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        try:
            status = self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
            fail("the receiver did not stop on SIGINT")
        return status, self.read(self.out), self.read(self.err)

    def peak_kib(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            return int(re.search(r"VmHWM:\s+(\d+)", f.read()).group(1))


def connect(port):
    return socket.create_connection(("127.0.0.1", port), timeout=30)


def send_in_pieces(sock, data, rng):
    at = 0
    while at < len(data):
        size = rng.choice([1, 2, 7, 64, 500, 4096])
        sock.sendall(data[at:at + size])
        at += size
        if rng.random() < 0.2:
            time.sleep(0.001)


def check_lines(path, *options):
    """--check's standard output on a file, each line without the file's name."""
    result = subprocess.run(TOOL + ["--check"] + list(options) + [path], capture_output=True)
    name = os.path.basename(path) if ON_WINE else path
    lines = result.stdout.decode().splitlines()
    return [line[len(path):] if line.startswith(path) else line[len(name):] for line in lines]


def by_peer(output):
    """Each peer's report lines without the peer and its MN: ":LINE: reason"."""
    peers = {}
    for line in output.splitlines():
        match = re.match(r"(127\.0\.0\.1:\d+)(?: \(MN [^)]*\))?(:.*)$", line)
        if match:
            peers.setdefault(match.group(1), []).append(match.group(2))
    return peers


def test_each_connection_is_reported_as_its_file(options):
    rng = random.Random(212)
    receiver = Receiver(*options)
    logs = [os.path.join(FIXTURES, name) for name in LOGS] * 3
    peers = {}

    def send(path, seed):
        with open(path, "rb") as f:
            data = f.read()
        with connect(receiver.port) as sock:
            peers[sock.getsockname()[1]] = path
            send_in_pieces(sock, data, random.Random(seed))
            sock.shutdown(socket.SHUT_WR)
            sock.recv(1)  # the receiver closes once it has all

    threads = [threading.Thread(target=send, args=(path, rng.random())) for path in logs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    status, out, err = receiver.stop()
    reported = by_peer(out)
    for port, path in peers.items():
        expected = check_lines(path, *options)
        got = reported.get("127.0.0.1:%d" % port, [])
        if got != expected:
            fail("%s %s over one connection: %s, not %s" % (options, path, got, expected))
    if status != 1:
        fail("exit status %d after failed packets" % status)
    if "hj212crc: %d connections," % len(logs) not in err:
        fail("summary: " + err.splitlines()[-1])


def test_forward_passes_both_directions_unchanged():
    platform = socket.socket()
    platform.bind(("127.0.0.1", 0))
    platform.listen(16)
    rng = random.Random(7)
    uploads = bytes(rng.randrange(256) for _ in range(300000)) + open(
        os.path.join(FIXTURES, "bad.log"), "rb").read()
    commands = open(os.path.join(FIXTURES, "good.log"), "rb").read() * 50
    received = {}

    def serve():
        for _ in range(4):
            conn, _ = platform.accept()
            threading.Thread(target=platform_side, args=(conn,)).start()

    def platform_side(conn):
        with conn:
            sender = threading.Thread(target=conn.sendall, args=(commands,))
            sender.start()
            got = bytearray()
            while True:
                chunk = conn.recv(65536)
                if not chunk:
                    break
                got += chunk
            sender.join()
            received.setdefault("platform", []).append(hashlib.sha256(got).hexdigest())

    threading.Thread(target=serve, daemon=True).start()
    receiver = Receiver("--forward", "127.0.0.1:%d" % platform.getsockname()[1])

    def logger():
        with connect(receiver.port) as sock:
            reader_got = bytearray()

            def read():
                while len(reader_got) < len(commands):
                    chunk = sock.recv(65536)
                    if not chunk:
                        break
                    reader_got.extend(chunk)
            reader = threading.Thread(target=read)
            reader.start()
            send_in_pieces(sock, uploads, random.Random(len(received)))
            reader.join()
            received.setdefault("logger", []).append(hashlib.sha256(reader_got).hexdigest())

    threads = [threading.Thread(target=logger) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    time.sleep(0.5)
    status, out, err = receiver.stop()
    want_platform = hashlib.sha256(uploads).hexdigest()
    want_logger = hashlib.sha256(commands).hexdigest()
    if received.get("logger") != [want_logger] * 4:
        fail("the loggers got other bytes than the platform sent")
    if received.get("platform") != [want_platform] * 4:
        fail("the platform got other bytes than the loggers sent: %s" % received.get("platform"))
    if not re.search(r"from logger(?: \(MN [^)]*\))?:\d+: check value 0000, computed 8A81", out):
        fail("the loggers' bad packets are not reported: " + out[:300])
    if " from platform" in out:
        fail("good packets from the platform reported as bad: " + out[:300])
    platform.close()

    unreachable = Receiver("--forward", "127.0.0.1:%d" % free_port())
    with connect(unreachable.port) as sock:
        if sock.recv(1) != b"":
            fail("a logger's connection stays open without its platform")
    status, out, err = unreachable.stop()
    if "cannot be reached" not in err:
        fail("an unreachable platform is not reported: " + err)


def test_replies_pass_the_check():
    receiver = Receiver("--reply")
    replies = b""
    for flag in (1, 5, 9):
        segment = ("QN=20240501100000123;ST=22;CN=2011;PW=secret;MN=A%d;Flag=%d;"
                   "CP=&&DataTime=20240501100000&&" % (flag, flag)).encode()
        value = subprocess.run(TOOL + ["-s", segment.decode()], capture_output=True,
                               text=True).stdout.split()[0]
        packet = b"##%04d" % len(segment) + segment + value.encode() + b"\r\n"
        with connect(receiver.port) as sock:
            sock.sendall(packet + b"##0003abc0000\r\n")  # a bad packet gets no reply
            sock.shutdown(socket.SHUT_WR)
            while True:
                chunk = sock.recv(4096)
                if not chunk:
                    break
                replies += chunk
    status, out, err = receiver.stop()
    path = os.path.join(WORK, "replies.log")
    with open(path, "wb") as f:
        f.write(replies)
    checked = subprocess.run(TOOL + ["--check", "--verbose", path], capture_output=True, text=True)
    if checked.returncode != 0 or len(checked.stdout.splitlines()) != 3:
        fail("replies: %r, --check says %s" % (replies, checked.stdout))
    if err.count("reply sent") != 3 or "secret" in err + out:
        fail("replies reported: " + err)


def test_hostile_peers_leave_memory_bounded():
    receiver = Receiver("--idle-timeout", "2")
    rng = random.Random(3)
    junk = {"no header": bytes(rng.randrange(256) for _ in range(1 << 20)).replace(b"#", b"x"),
            "no line end": b"##9999" + b"a" * (1 << 20),
            "only headers": b"#" * (1 << 20)}
    silent = connect(receiver.port)
    start_kib = None if ON_WINE else receiver.peak_kib()

    def flood(data):
        with connect(receiver.port) as sock:
            for _ in range(64):
                sock.sendall(data)

    threads = [threading.Thread(target=flood, args=(data,)) for data in junk.values()]
    for thread in threads:
        thread.start()
    with connect(receiver.port) as sock:  # served meanwhile
        sock.sendall(b"##0003abcD701\r\n")
        sock.shutdown(socket.SHUT_WR)
        sock.recv(1)
    for thread in threads:
        thread.join()
    if silent.recv(1) != b"":
        fail("a silent peer is not timed out")
    silent.close()
    if start_kib is not None and receiver.peak_kib() - start_kib > 32 * 1024:
        fail("192 MiB of hostile bytes took %d KiB" % (receiver.peak_kib() - start_kib))
    status, out, err = receiver.stop()
    if "timed out: no byte for 2 s" not in err:
        fail("no timeout reported: " + err[-300:])
    if not re.search(r"hj212crc: 5 connections, \d+ packets checked", err):
        fail("summary: " + err.splitlines()[-1])


def test_a_stop_mid_packet_is_reported():
    receiver = Receiver()
    with connect(receiver.port) as sock:
        sock.sendall(b"##0003abcD701\r\n##0010abc")
        time.sleep(0.5)
        status, out, err = receiver.stop()
    if status != 0 or not re.search(r":2: cut short by the stop: 9 bytes", err):
        fail("a stop mid-packet: status %d, %s" % (status, err))
    if "packet checked" not in err.splitlines()[-1]:
        fail("summary after the stop: " + err)


def test_explain_shows_each_packet_as_explain_does():
    """--explain over a connection: the blocks of --explain on its bytes saved as a file, the
    fields and the CP area of each among them."""
    path = os.path.join(FIXTURES, "codes.log")
    receiver = Receiver("--explain")
    with open(path, "rb") as f, connect(receiver.port) as sock:
        sock.sendall(f.read())
        sock.shutdown(socket.SHUT_WR)
        sock.recv(1)
    status, out, err = receiver.stop()
    explained = subprocess.run(TOOL + ["--explain", path], capture_output=True).stdout.decode()
    def blocks(text):  # each block's first line without the peer or the file's name
        return re.sub(r"(?m)^\S.*?(:\d+: )", r"\1", text)
    if status != 0 or blocks(out) != blocks(explained) or "  CN            2061\n" not in out:
        fail("--explain over a connection, status %d:\n%s\nnot\n%s" % (status, out, explained))


def test_a_stalled_output_holds_the_loggers_back():
    """Standard output a pipe that nobody reads for longer than the idle timeout: the receiver
    stops reading, so a logger that floods it is held back by TCP, a logger that keeps sending
    meanwhile is not timed out, and once the pipe is read every report comes."""
    read_end, write_end = os.pipe()
    receiver = Receiver("--idle-timeout", "2", stdout=write_end)
    os.close(write_end)
    start_kib = None if ON_WINE else receiver.peak_kib()
    # The steady logger sends a packet every 0.3 s from the moment it connects until the flood
    # has been read, however long that takes (a sanitizer's build drains it slowly; a busy
    # machine may keep this test from going on for seconds): it is never idle for the timeout.
    steady = connect(receiver.port)
    steady_packets = [0]
    flood_read = threading.Event()

    def keep_sending():
        while not flood_read.is_set():
            steady.sendall(b"##0003abcD701\r\n")
            steady_packets[0] += 1
            flood_read.wait(0.3)

    keeper = threading.Thread(target=keep_sending)
    keeper.start()
    # The flood starts as soon as its logger connects, so that it is never idle either.
    flood = connect(receiver.port)
    small = b"##0003abc0000\r\n" * 20000  # more report lines than the pipe holds
    big = (b"##9999" + b"a" * 9999 + b"0000\r\n") * 100
    flooded = [0]

    def send_flood():
        flood.sendall(small)
        for _ in range(32):
            flood.sendall(big)
            flooded[0] += len(big)
        flood.shutdown(socket.SHUT_WR)

    flooder = threading.Thread(target=send_flood)
    flooder.start()
    time.sleep(5)  # standard output not read
    if flooded[0] > 16 << 20:
        fail("%d MiB were taken from a logger while standard output was not read" %
             (flooded[0] >> 20))
    if start_kib is not None and receiver.peak_kib() - start_kib > 32 * 1024:
        fail("a stalled output took %d KiB" % (receiver.peak_kib() - start_kib))
    reports = bytearray()

    def drain():  # Wine's services may hold the pipe open after the receiver has gone
        while True:
            if select.select([read_end], [], [], 0.5)[0]:
                chunk = os.read(read_end, 65536)
                if not chunk:
                    return
                reports.extend(chunk)
            elif receiver.process.poll() is not None:
                return

    drainer = threading.Thread(target=drain)
    drainer.start()
    flooder.join()
    flood.recv(1)  # closed once all is read
    flood.close()
    flood_read.set()
    keeper.join()
    steady.shutdown(socket.SHUT_WR)
    steady.recv(1)
    steady.close()
    status, _, err = receiver.stop()
    drainer.join()
    os.close(read_end)
    if "timed out" in err:
        fail("a logger timed out while standard output was not read: " + err[-300:])
    failed = 20000 + 3200
    lines = reports.decode().splitlines()
    if len(lines) != failed or not all(": check value 0000" in line for line in lines):
        fail("%d of %d reports after a stalled output" % (len(lines), failed))
    if "%d packets checked, %d failed" % (failed + steady_packets[0], failed) not in err:
        fail("summary after a stalled output: " + err.splitlines()[-1])


def test_errors_that_stop_the_receiver_are_one_line():
    holder = Receiver()
    cases = [("a port in use", "127.0.0.1:%d" % holder.port),
             ("an address that does not exist", "[::1%%nosuchif]:%d" % free_port())]
    with open("/proc/sys/net/ipv4/ip_unprivileged_port_start") as f:
        first_free_port = int(f.read())
    if os.geteuid() == 0 or first_free_port <= 1:
        print("listen_test: skipped a port the user may not take: this user may take any")
    else:
        cases.append(("a port the user may not take", "127.0.0.1:1"))
    for name, address in cases:
        run = subprocess.run(TOOL + ["--listen", address], capture_output=True, text=True,
                             timeout=30)
        if run.returncode != 2 or len(run.stderr.splitlines()) != 1 or \
                "cannot listen on " + address not in run.stderr:
            fail("%s: %d %s" % (name, run.returncode, run.stderr))
    holder.stop()


test_each_connection_is_reported_as_its_file([])
test_each_connection_is_reported_as_its_file(["--verbose", "--strict"])
test_forward_passes_both_directions_unchanged()
test_replies_pass_the_check()
test_hostile_peers_leave_memory_bounded()
test_a_stop_mid_packet_is_reported()
test_explain_shows_each_packet_as_explain_does()
test_a_stalled_output_holds_the_loggers_back()
test_errors_that_stop_the_receiver_are_one_line()
sys.exit(1 if failures else 0)
