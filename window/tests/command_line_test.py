"""The program's command line, driven as a script drives it: no display, the regional settings
of the run (CTest runs it under Hungarian and English ones), exit statuses, standard output and
error, and the files it writes or must leave alone. Batches play the table of batches the form
model's test plays too (form/tests/batch_cases.json, beside cases.json).

Usage: command_line_test.py <tarquen> <version> <form/tests/cases.json>
TARQUEN_TEST_DECIMAL_POINT names the separator the run's locale must give ("," or ".").
"""

import datetime
import json
import os
import pty
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM, VERSION, CASES = sys.argv[1:4]
BATCH_CASES = os.path.join(os.path.dirname(CASES), "batch_cases.json")
SEPARATOR = os.environ.get("TARQUEN_TEST_DECIMAL_POINT", ",")
HINT = "Részletek: tarquen --help\n"
NOT_A_NUMBER = "Adjon meg számot!"
OPTIONS = ["yield", "area", "gas", "electric", "oil", "coal"]
NOBODY = 65534
POPPLER = shutil.which("pdfinfo") and shutil.which("pdftotext")

# No display of any kind: --tsv and --pdf need none.
ENVIRONMENT = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def local(text):
    """A Hungarian-notation number text in the run's notation."""
    return text.replace(",", SEPARATOR)


def run(*arguments, stdout=subprocess.PIPE, as_nobody=False, stdin=None, env=None):
    command = [PROGRAM, *arguments]
    if as_nobody:
        command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]
    return subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE, env=env or ENVIRONMENT,
                          input=stdin, timeout=120, check=False)


def text_of(value):
    """A text of the batch table: a string, or a list of strings, repeats and raw bytes."""
    if isinstance(value, str):
        return value.encode()
    parts = []
    for part in value:
        if isinstance(part, str):
            parts.append(part.encode())
        elif "bytes" in part:
            parts.append(bytes.fromhex(part["bytes"]))
        else:
            parts.append(part["repeat"].encode() * part["count"])
    return b"".join(parts)


def batch_cases():
    with open(BATCH_CASES, encoding="utf-8") as file:
        return json.load(file)["cases"]


def start_up_table():
    """The copied table at start-up, from the table of cases every face is tested against."""
    with open(CASES, encoding="utf-8") as file:
        rows = json.load(file)["startUp"]["copied"]
    return "".join(f"{heading}\t{local(value)}\t{unit}\n" for heading, value, unit in rows)


def rows_of(table):
    return [line.split("\t") for line in table.splitlines()]


class Case(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tarquen-cli-")
        os.chmod(self.folder, 0o755)  # a run as nobody must reach it

    def tearDown(self):
        for root, folders, _ in os.walk(self.folder):
            for name in folders:
                os.chmod(os.path.join(root, name), 0o755)
        shutil.rmtree(self.folder)

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def assert_fails(self, result, status, stderr):
        self.assertEqual(result.returncode, status, result.stderr.decode())
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode(), stderr)

    def assert_untouched(self, folder, before):
        """The folder holds exactly what it held: no new file, no temporary one left behind."""
        self.assertEqual(sorted(os.listdir(folder)), before)


class Outputs(Case):
    def test_table_at_start_up_is_the_windows_copy(self):
        result = run("--tsv")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode(), start_up_table())
        self.assertEqual(result.stderr, b"")

    def test_every_field_option_in_each_form_sets_its_field(self):
        values = {"yield": "700", "area": "2,5", "gas": "90", "electric": "95", "oil": "75",
                  "coal": "65"}
        start = rows_of(start_up_table())
        for row, option in enumerate(OPTIONS, start=1):
            value = local(values[option])
            for given in (["--" + option, value], [f"--{option}={value}"], ["--" + option[:2], value]):
                with self.subTest(given=given):
                    result = run(*given, "--tsv")
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    table = rows_of(result.stdout.decode())
                    self.assertEqual(table[row], [start[row][0], value, start[row][2]])
                    # The other inputs keep their start-up texts; some result follows the value.
                    self.assertEqual(table[1:row] + table[row + 1:7], start[1:row] + start[row + 1:7])
                    self.assertNotEqual(table[7:], start[7:])

    def test_a_later_repeat_wins_and_a_double_dash_ends_the_options(self):
        result = run("--gas", "90", "--tsv", "--gas=85", "--")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(rows_of(result.stdout.decode())[3][1], "85")

    @unittest.skipUnless(POPPLER, "pdfinfo and pdftotext (poppler-utils) are not installed")
    def test_report_to_a_file_and_the_table_on_standard_output(self):
        target = self.path("jelentés 1.pdf")
        result = run("--area", "2", "--pdf", target, "--tsv")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual(rows_of(result.stdout.decode())[8][1], local("4,32"))
        info = subprocess.run(["pdfinfo", target], capture_output=True, text=True, check=True).stdout
        self.assertIn("Pages:           1\n", info)
        self.assertIn("Title:           Napkollektoros megtakarítás – Velmora - Tarquen\n", info)
        self.assertNotIn("Author:", info)
        self.assertIn("(A4)", info)
        text = subprocess.run(["pdftotext", "-raw", target, "-"], capture_output=True, text=True,
                              check=True).stdout
        # The report is a Hungarian document: the decimal comma whatever the region's.
        self.assertIn("Összes megtakarítható hőenergia 4,32 GJ/év", text)
        # A new file is as readable as any other the user makes (umask 022 here).
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o644)
        self.assertEqual(os.listdir(self.folder), ["jelentés 1.pdf"])

    @unittest.skipUnless(POPPLER, "pdfinfo and pdftotext (poppler-utils) are not installed")
    def test_client_texts_name_the_report(self):
        target = self.path("r.pdf")
        result = run("--pdf", target, "--area", local("4,5"), "--client=Kovács Anna",
                     "--site", "Budaörs, Fő utca 1.", "--prepared-by", "Szabó Péter",
                     "--note", "Első sor\nMásodik sor")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        info = subprocess.run(["pdfinfo", target], capture_output=True, text=True, check=True).stdout
        self.assertIn("Title:           Napkollektoros megtakarítás – Kovács Anna\n", info)
        self.assertIn("Author:          Szabó Péter\n", info)
        self.assertIn("Subject:         Napkollektorral megtakarítható hőenergia és elkerült "
                      "károsanyag-kibocsátás – Budaörs, Fő utca 1.\n", info)
        lines = subprocess.run(["pdftotext", "-raw", target, "-"], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        self.assertEqual(lines[3:8], ["Ügyfél Kovács Anna", "Helyszín Budaörs, Fő utca 1.",
                                      "Készítette Szabó Péter", "Megjegyzés Első sor",
                                      "Második sor"])
        self.assertIn("Napkollektor felület 4,5 m²", lines)

    @unittest.skipUnless(POPPLER, "pdfinfo and pdftotext (poppler-utils) are not installed")
    def test_hostile_client_texts_stay_on_one_page_as_text(self):
        target = self.path("r.pdf")
        markup = "<script>alert('x')</script> & <b>"
        result = run("--pdf", target, "--client", "W" * 300, "--site", markup,
                     "--prepared-by", "שלום עולם مرحبا\r\n12", "--note",
                     "\n".join(["x" * 300] * 10) + "\x07\x1b[31m")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        info = subprocess.run(["pdfinfo", target], capture_output=True, text=True, check=True).stdout
        self.assertIn("Pages:           1\n", info)
        text = subprocess.run(["pdftotext", "-raw", target, "-"], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("Helyszín " + markup, text)

    def test_client_texts_only_with_a_report(self):
        for arguments, option in ((["--client", "x"], "--client"),
                                  (["--tsv", "--note=x", "--site=y"], "--note"),
                                  (["--batch", "-", "--prepared-by=x"], "--prepared-by")):
            with self.subTest(arguments=arguments):
                self.assert_fails(run(*arguments), 2,
                                  f"tarquen: a(z) „{option}” kapcsoló csak a(z) „--pdf” vagy "
                                  f"a(z) „--pdf-dir” kapcsolóval együtt használható\n{HINT}")

    def test_an_existing_report_is_replaced_whole(self):
        target = self.path("r.pdf")
        with open(target, "wb") as file:
            file.write(b"old contents " * 10000)
        result = run("--pdf=" + target)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(target, "rb") as file:
            written = file.read()
        self.assertTrue(written.startswith(b"%PDF-") and written.rstrip().endswith(b"%%EOF"))
        self.assertNotIn(b"old contents", written)

    @unittest.skipUnless(POPPLER, "pdfinfo and pdftotext (poppler-utils) are not installed")
    def test_report_on_standard_output(self):
        for target in ("-", "/dev/stdout"):
            with self.subTest(target=target):
                result = run("--pdf", target)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertTrue(result.stdout.startswith(b"%PDF-"))
                self.assertTrue(result.stdout.rstrip().endswith(b"%%EOF"))
                info = subprocess.run(["pdfinfo", "-"], input=result.stdout, capture_output=True,
                                      check=True).stdout.decode()
                self.assertIn("Pages:           1\n", info)
        self.assertEqual(os.listdir(self.folder), [])


class Arguments(Case):
    def test_help_and_version(self):
        for arguments in (["--help"], ["--he"], ["--tsv", "--help", "--version"]):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stderr, b"")
                usage = result.stdout.decode()
                self.assertTrue(usage.startswith("Használat: tarquen [KAPCSOLÓ]...\n"), usage)
                for option in OPTIONS + ["tsv", "pdf", "client", "site", "prepared-by", "note",
                                         "help", "version"]:
                    self.assertIn("--" + option, usage)
        result = run("--version")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(), f"tarquen (Velmora - Tarquen) {VERSION}\n")

    def test_errors_go_to_standard_error_with_the_hint(self):
        rows = [
            (["--nope"], "ismeretlen kapcsoló: „--nope”"),
            (["--tsv", "out.pdf"], "fölösleges argumentum: „out.pdf”"),
            (["--tsv", "--", "x"], "fölösleges argumentum: „x”"),
            # Qt's own options are not taken, with one dash or two.
            (["-platform", "offscreen"], "fölösleges argumentum: „-platform”"),
            (["--platform=offscreen"], "ismeretlen kapcsoló: „--platform”"),
            (["--tsv=yes"], "a(z) „--tsv” kapcsoló nem vár értéket"),
            (["--tsv", "--gas"], "a(z) „--gas” kapcsolóhoz érték kell"),
            (["--pdf="], "a(z) „--pdf” kapcsolóhoz fájlnév kell"),
            (["--tsv", "--bogus", "--help"], "ismeretlen kapcsoló: „--bogus”"),
        ]
        for arguments, error in rows:
            with self.subTest(arguments=arguments):
                self.assert_fails(run(*arguments), 2, f"tarquen: {error}\n{HINT}")

    def test_bad_input_writes_nothing(self):
        target = self.path("r.pdf")
        for option in OPTIONS:
            for value, message in (("abc", NOT_A_NUMBER), ("-5", None)):
                with self.subTest(option=option, value=value):
                    result = run("--tsv", "--pdf", target, "--" + option, value)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    lines = result.stderr.decode().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    prefix = f"tarquen: --{option}: "
                    self.assertTrue(lines[0].startswith(prefix), lines[0])
                    if message:
                        self.assertEqual(lines[0], prefix + message)
                    else:  # the field's own range message, as the window's box says it
                        self.assertNotEqual(lines[0], prefix + NOT_A_NUMBER)
                    self.assertFalse(os.path.exists(target))
        # Every rejected field in field order, and a report already there stays as it was.
        with open(target, "wb") as file:
            file.write(b"the offer's report")
        result = run("--coal", "0", "--pdf", target, "--yield", "x")
        self.assertEqual(result.returncode, 2)
        self.assertEqual([line.split(":")[1] for line in result.stderr.decode().splitlines()],
                         [" --yield", " --coal"])
        with open(target, "rb") as file:
            self.assertEqual(file.read(), b"the offer's report")

    def test_a_calculation_that_cannot_be_done_writes_nothing(self):
        tiny = local("0," + "0" * 323 + "5")
        result = run("--oil", tiny, "--tsv")
        self.assert_fails(result, 2, "tarquen: A számítás a megadott adatokkal nem végezhető el!\n")


class Batches(Case):
    """The table of batches, from a file and from standard input, with the separator named."""

    def arguments(self, case, source):
        arguments = ["--batch", source, "--decimal-separator=" + case["separator"]]
        if case.get("json"):
            arguments.append("--json")
        for name, text in case.get("given", {}).items():
            arguments.append(f"--{name}={text}")
        return arguments

    def assert_case(self, case, result):
        expected = text_of(case["output"])
        self.assertEqual(result.stdout, expected)
        self.assertEqual(result.returncode, case["status"], result.stderr.decode())
        self.assertEqual(result.stderr.decode(),
                         "".join(f"tarquen: {line}\n" for line in case["complaints"]))

    def test_the_table_of_batches(self):
        for case in batch_cases():
            path = self.path("tábla.csv")
            with open(path, "wb") as file:
                file.write(text_of(case["input"]))
            with self.subTest(case=case["name"], source="file"):
                self.assert_case(case, run(*self.arguments(case, path)))
            with self.subTest(case=case["name"], source="standard input"):
                self.assert_case(case, run(*self.arguments(case, "-"),
                                           stdin=text_of(case["input"])))

    def test_the_regional_separator_without_the_option(self):
        result = run("--batch", "-", "--gas", local("80,0"),
                     stdin=("id;area\n1;" + local("2,5") + "\n").encode())
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        lines = result.stdout.decode().splitlines()
        delimiter = ";"
        row = lines[1].split(delimiter)
        header = lines[0].split(delimiter)
        self.assertEqual(row[header.index("gas")], local("80,0"))
        self.assertEqual(row[header.index("heat")], local("5,4"))

    def test_a_table_that_cannot_be_read(self):
        os.mkdir(self.path("mappa"))
        rows = [
            (self.path("nincs.csv"), "nincs ilyen fájl"),
            (self.path("mappa"), "ez egy mappa"),
        ]
        for path, why in rows:
            with self.subTest(path=path):
                self.assert_fails(run("--batch", path), 1,
                                  f"tarquen: a(z) „{path}” fájl nem olvasható: {why}\n")

    def test_rows_are_passed_on_as_they_arrive(self):
        """A slow pipe: each row's output comes before the next row is sent."""
        process = subprocess.Popen([PROGRAM, "--batch", "-"], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=ENVIRONMENT)
        try:
            process.stdin.write(b"area;id\n2;a\n")
            process.stdin.flush()
            header = process.stdout.readline().decode()
            self.assertTrue(header.startswith("area;id;yield;"), header)
            self.assertTrue(process.stdout.readline().decode().startswith("2;a;600;"))
            process.stdin.write(b"1;b\n")
            process.stdin.close()
            self.assertTrue(process.stdout.readline().decode().startswith("1;b;600;"))
            self.assertEqual(process.wait(timeout=60), 0)
        finally:
            process.kill()
            process.wait()
            process.stdout.close()
            process.stderr.close()

    def test_progress_only_on_a_terminal_and_only_after_a_second(self):
        """Standard error on a terminal: a batch that runs longer than a second shows its rows
        there, and clears the line at its end; a quick one shows nothing."""
        def batch_with_terminal(pause):
            leader, follower = pty.openpty()
            process = subprocess.Popen([PROGRAM, "--batch", "-"], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=follower, env=ENVIRONMENT)
            os.close(follower)
            process.stdin.write(b"area\n2\n")
            process.stdin.flush()
            # The input itself is slow: its second row comes `pause` seconds after its first.
            # This paces the batch; nothing here waits for the program.
            time.sleep(pause)
            process.stdin.write(b"1\n")
            process.stdin.flush()
            # The program reports the rows it has done after writing them, before it reads on,
            # so closing the input now still lets it report the second row.
            process.stdin.close()
            process.stdout.read()
            status = process.wait(timeout=60)
            process.stdout.close()
            shown = b""
            while True:
                try:
                    chunk = os.read(leader, 4096)
                except OSError:  # the terminal's other end is closed
                    break
                if not chunk:
                    break
                shown += chunk
            os.close(leader)
            return status, shown.decode()

        status, shown = batch_with_terminal(1.3)
        self.assertEqual(status, 0)
        self.assertIn("\rtarquen: 2 sor\x1b[K", shown)
        self.assertTrue(shown.endswith("\r\x1b[K"), repr(shown))
        status, shown = batch_with_terminal(0)
        self.assertEqual((status, shown), (0, ""))
        # Not a terminal: nothing, however long it runs (the other tests' standard error).


class ReportFolders(Case):
    """--batch with --pdf-dir: a report per row computed, in a folder that exists, each written
    whole under a name the table cannot steer out of the folder."""

    TABLE = ("client;Site;area;note\n"
             "Kovács Anna;Budaörs;" + local("4,5") + ";\"Első sor\nMásodik sor\"\n"
             ";Érd, Fő u. 2.;2;\n"
             ";;3;\n"
             "Rossz Béla;;abc;\n"
             "Kovács Anna;;5;\n"
             "../x;;6;\n"
             "/etc/x;;7;\n"
             "<b>&\u202eשלום;;8;\n")

    def days(self):
        """The day the run is dated: today, or tomorrow if it ran across midnight."""
        today = datetime.date.today()
        return [str(today), str(today + datetime.timedelta(days=1))]

    def names(self, day):
        return [f"Tarquen – Kovács Anna – {day}.pdf", f"Tarquen – Érd, Fő u. 2. – {day}.pdf",
                f"Tarquen – 3. sor – {day}.pdf", "", f"Tarquen – Kovács Anna – {day} (2).pdf",
                f"Tarquen – .._x – {day}.pdf", f"Tarquen – _etc_x – {day}.pdf",
                f"Tarquen – _b_&\u202eשלום – {day}.pdf"]

    def test_one_report_per_row_computed_named_after_its_client(self):
        os.mkdir(self.path("jelentések"))
        outside = sorted(os.listdir(self.folder))
        self.assertFalse(os.path.exists("/etc/x"))
        result = run("--batch", "-", "--pdf-dir", self.path("jelentések"),
                     "--prepared-by", "Szabó Péter", stdin=self.TABLE.encode())
        # A row in error: the batch's status, its row without a report.
        self.assertEqual(result.returncode, 2, result.stderr.decode())
        rows = [line.split(";") for line in result.stdout.decode().replace("\"Első sor\nMásodik sor\"", "note").splitlines()]
        header = rows[0]
        self.assertEqual(header[-2:], ["pdf", "error"])
        written = [row[header.index("pdf")] for row in rows[1:]]
        day = next((d for d in self.days() if written[0] == self.names(d)[0]), None)
        self.assertIsNotNone(day, written)
        self.assertEqual(written, self.names(day))
        self.assertEqual(rows[4][-1], "area: " + NOT_A_NUMBER)
        # Exactly the reports, nothing beside or outside the folder.
        self.assertEqual(sorted(os.listdir(self.path("jelentések"))),
                         sorted(name for name in self.names(day) if name))
        self.assertEqual(sorted(os.listdir(self.folder)), outside)
        self.assertFalse(os.path.exists("/etc/x"))
        if not POPPLER:
            return
        first = self.path("jelentések", self.names(day)[0])
        info = subprocess.run(["pdfinfo", first], capture_output=True, text=True, check=True).stdout
        self.assertIn("Title:           Napkollektoros megtakarítás – Kovács Anna\n", info)
        self.assertIn("Author:          Szabó Péter\n", info)
        self.assertIn("Pages:           1\n", info)
        lines = subprocess.run(["pdftotext", "-raw", first, "-"], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        self.assertEqual(lines[3:8], ["Ügyfél Kovács Anna", "Helyszín Budaörs",
                                      "Készítette Szabó Péter", "Megjegyzés Első sor",
                                      "Második sor"])
        self.assertIn("Napkollektor felület 4,5 m²", lines)
        self.assertIn(f"Kibocsátási tényezők: a program beépített értékei, 100 %-os hatásfokra; "
                      f"számítás napja: {day[:4]}.", "\n".join(lines))
        markup = self.path("jelentések", self.names(day)[7])
        text = subprocess.run(["pdftotext", "-raw", markup, "-"], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("<b>&", text)

    def test_json_names_the_file_or_null(self):
        os.mkdir(self.path("out"))
        result = run("--batch", "-", "--pdf-dir", self.path("out"), "--json", "--client", "Anna",
                     stdin=b"area\n2\nx\n")
        self.assertEqual(result.returncode, 2, result.stderr.decode())
        rows = [json.loads(line) for line in result.stdout.decode().splitlines()]
        self.assertIn(rows[0]["pdf"], [f"Tarquen – Anna – {day}.pdf" for day in self.days()])
        self.assertIsNone(rows[1]["pdf"])
        self.assertEqual(os.listdir(self.path("out")), [rows[0]["pdf"]])

    def test_a_folder_that_cannot_take_reports(self):
        with open(self.path("fájl"), "wb") as file:
            file.write(b"x")
        for folder, why in ((self.path("nincs"), "nincs ilyen mappa"),
                            (self.path("fájl"), "nincs ilyen mappa")):
            with self.subTest(folder=folder):
                self.assert_fails(run("--batch", "-", "--pdf-dir", folder, stdin=b"area\n2\n"), 1,
                                  f"tarquen: a(z) „{folder}” mappába nem írható jelentés: {why}\n")
        as_nobody = os.geteuid() == 0
        if as_nobody and shutil.which("setpriv") is None:
            self.skipTest("running as root without setpriv")
        os.mkdir(self.path("zárt"), 0o555)
        os.chmod(self.path("zárt"), 0o555)
        self.assert_fails(run("--batch", "-", "--pdf-dir", self.path("zárt"), stdin=b"area\n2\n",
                              as_nobody=as_nobody), 1,
                          f"tarquen: a(z) „{self.path('zárt')}” mappába nem írható jelentés: "
                          "nincs írási jog\n")
        self.assertEqual(os.listdir(self.path("zárt")), [])

    def test_a_report_that_cannot_be_written_stops_the_batch(self):
        """Its row and the rows after it are not written, nor are their reports; the reports
        before it stand, and nothing partial is left."""
        os.mkdir(self.path("out"))
        for day in self.days():  # a folder where the second report would go
            os.mkdir(self.path("out", f"Tarquen – Béla – {day}.pdf"))
        result = run("--batch", "-", "--pdf-dir", self.path("out"),
                     stdin="client;area\nAnna;2\nBéla;3\nCili;4\n".encode())
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        lines = result.stdout.decode().splitlines()
        self.assertEqual([line.split(";")[0] for line in lines], ["client", "Anna"])
        stderr = result.stderr.decode()
        self.assertRegex(stderr, r"^tarquen: a\(z\) „.*/out/Tarquen – Béla – [0-9-]+\.pdf” fájl "
                                 r"nem írható: ez egy mappa\n$")
        self.assertEqual(sorted(name for name in os.listdir(self.path("out")) if "Béla" not in name),
                         [lines[1].split(";")[-2]])


class ReadmeExample(Case):
    """The README's batch example runs as written, with the same output, under C.UTF-8 and
    hu_HU.UTF-8 alike: it names its separator."""

    def block_after(self, readme, marker):
        start = readme.index("```", readme.index(marker))
        start = readme.index("\n", start) + 1
        return readme[start:readme.index("```", start)]

    def test_the_batch_example(self):
        with open(os.path.join(os.path.dirname(CASES), "..", "..", "README.md"), encoding="utf-8") as file:
            readme = file.read()
        script = self.block_after(readme, "<!-- batch example:")
        shown = self.block_after(readme, "<!-- batch example output -->")
        path = os.path.dirname(os.path.abspath(PROGRAM)) + os.pathsep + ENVIRONMENT["PATH"]
        for language in ("C.UTF-8", "hu_HU.UTF-8"):
            with self.subTest(language=language):
                environment = dict(ENVIRONMENT, LC_ALL=language, LANG=language, PATH=path)
                result = subprocess.run(["bash", "-c", script], cwd=self.folder,
                                        env=environment, capture_output=True, timeout=60,
                                        check=False)
                self.assertEqual(result.stdout.decode(), shown, result.stderr.decode())


class ScriptHygiene(Case):
    def test_json_for_one_calculation(self):
        result = run("--json", "--area", local("2,5"))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertTrue(result.stdout.endswith(b"}\n") and result.stdout.count(b"\n") == 1)
        row = json.loads(result.stdout)
        self.assertEqual(row["area"], local("2,5"))  # the input as given
        self.assertEqual(result.stdout.decode().split('"heat":')[1].split(",")[0], "5.4")
        self.assertEqual(list(row)[-1], "error")
        self.assertEqual(row["error"], "")
        self.assertEqual(row["co2_gas"], 0.378)
        # Rejected: nothing on standard output, as for the table.
        self.assert_fails(run("--json", "--gas", "abc"), 2, f"tarquen: --gas: {NOT_A_NUMBER}\n")

    def test_the_decimal_separator_named_reads_alike_everywhere(self):
        for separator, area, heat in ((".", "2.5", "5.4"), (",", "2,5", "5,4")):
            with self.subTest(separator=separator):
                result = run("--tsv", "--decimal-separator", separator, "--area", area)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(rows_of(result.stdout.decode())[8][1], heat)

    def test_short_help(self):
        result = run("-h")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, run("--help").stdout)

    def test_help_lists_ranges_and_units_aligned_by_characters(self):
        usage = run("--help").stdout.decode()
        fields = [line for line in usage.splitlines() if line.startswith("  --") and "=SZÁM" in line]
        self.assertEqual(len(fields), 6, usage)
        # The descriptions start in one column, counted in characters (Á is two bytes).
        self.assertEqual({len(line) - len(line.split("=SZÁM")[1].lstrip()) for line in fields}, {24})
        self.assertIn("kWh/m²·év, 0 < x < 1500; induló értéke 600", usage)
        self.assertIn("%, 0 < x ≤ 100; induló értéke 100", usage)
        self.assertIn("    co2_gas             Gáz, szén-dioxid, t/év\n", usage)

    def test_a_line_break_a_dos_script_left_is_dropped(self):
        plain = run("--tsv", "--area", local("2,5"))
        for value in (local("2,5") + "\r", local("2,5") + "\r\n", local("2,5") + "\n"):
            with self.subTest(value=value):
                self.assertEqual(run("--tsv", "--area", value).stdout, plain.stdout)
        target = self.path("r.pdf")
        self.assertEqual(run("--pdf", target + "\r").returncode, 0)
        self.assertEqual(os.listdir(self.folder), ["r.pdf"])

    def test_two_outputs_for_standard_output_write_nothing(self):
        for arguments, error in (
                (["--pdf", "-", "--tsv"], "a(z) „--pdf -” és a(z) „--tsv” közül csak egy írhat a szabványos kimenetre"),
                (["--json", "--pdf=-"], "a(z) „--pdf -” és a(z) „--json” közül csak egy írhat a szabványos kimenetre"),
                (["--tsv", "--json"], "a(z) „--tsv” és a(z) „--json” közül csak egy írhat a szabványos kimenetre")):
            with self.subTest(arguments=arguments):
                self.assert_fails(run(*arguments), 2, f"tarquen: {error}\n{HINT}")

    def test_a_pdf_is_never_written_to_a_terminal(self):
        leader, follower = pty.openpty()
        try:
            result = run("--pdf", "-", stdout=follower)
        finally:
            os.close(follower)
        os.set_blocking(leader, False)
        try:
            written = os.read(leader, 4096)
        except (BlockingIOError, OSError):
            written = b""
        os.close(leader)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(written, b"")
        self.assertTrue(result.stderr.decode().startswith(
            "tarquen: a(z) „--pdf -” a szabványos kimenetre írná a PDF-et, de az egy terminál"))

    def test_no_display_and_no_output_option(self):
        """A window asked for where there is none: a clear message and status 1, never Qt's
        abort; an option's name taken as a field's value is named."""
        message = ("tarquen: nincs kijelző, amelyen az ablak megnyílhatna; ablak nélkül a --tsv, "
                   "a --json, a --pdf vagy a --batch kapcsoló írja ki az eredményt")
        self.assert_fails(run("--area", "2"), 1, message + "\n")
        self.assert_fails(run(), 1, message + "\n")
        self.assert_fails(run("--area", "--tsv"), 1, message + " (a(z) „--area” értéke lett a(z) "
                          "„--tsv”; üres értéket így adhat meg: „--area=”)\n")
        # A display named that cannot be reached: the same, through the window module.
        stale = dict(ENVIRONMENT, DISPLAY=":79")
        self.assert_fails(run("--area", "2", env=stale), 1, message + "\n")


class UnwritableFiles(Case):
    """Exit status 1, a message naming the file, nothing on standard output, nothing left."""

    def assert_cannot_write(self, target, why, as_nobody=False, folder=None):
        folder = folder or os.path.dirname(target)
        if not os.path.isdir(folder):
            folder = self.folder
        before = sorted(os.listdir(folder))
        result = run("--tsv", "--pdf", target, as_nobody=as_nobody)
        self.assert_fails(result, 1, f"tarquen: a(z) „{target}” fájl nem írható: {why}\n")
        self.assert_untouched(folder, before)

    def test_missing_folder(self):
        self.assert_cannot_write(self.path("nincs", "r.pdf"), "nincs ilyen mappa")
        self.assertFalse(os.path.exists(self.path("nincs")))

    def test_a_folder(self):
        os.mkdir(self.path("mappa"))
        self.assert_cannot_write(self.path("mappa"), "ez egy mappa")
        self.assertEqual(os.listdir(self.path("mappa")), [])

    def test_a_device_that_is_full(self):
        self.assert_cannot_write("/dev/full", "az írás nem sikerült", folder=self.folder)
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))

    def test_no_permission(self):
        # Root may write anywhere: the program runs as nobody for this.
        as_nobody = os.geteuid() == 0
        if as_nobody and shutil.which("setpriv") is None:
            self.skipTest("running as root without setpriv")
        locked = self.path("locked")
        os.mkdir(locked)
        existing = os.path.join(locked, "ajánlat.pdf")
        with open(existing, "wb") as file:
            file.write(b"the offer's report")
        os.chmod(locked, 0o555)
        self.assert_cannot_write(os.path.join(locked, "új.pdf"), "nincs írási jog", as_nobody)
        self.assert_cannot_write(existing, "nincs írási jog", as_nobody)
        # A read-only file in a folder the user may write.
        os.chmod(locked, 0o777)
        os.chmod(existing, 0o444)
        self.assert_cannot_write(existing, "nincs írási jog", as_nobody)
        with open(existing, "rb") as file:
            self.assertEqual(file.read(), b"the offer's report")

    def test_full_standard_output(self):
        message = "tarquen: a szabványos kimenet nem írható: az írás nem sikerült\n"
        for arguments in (["--tsv"], ["--pdf", "-"], ["--help"], ["--version"]):
            with self.subTest(arguments=arguments):
                with open("/dev/full", "wb") as full:
                    result = run(*arguments, stdout=full)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(), message)

    def test_a_report_that_cannot_be_written_sends_no_table(self):
        result = run("--tsv", "--pdf", self.path("nincs", "r.pdf"))
        self.assertEqual((result.returncode, result.stdout), (1, b""))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
