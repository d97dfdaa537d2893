"""One section of the performance report, rewritten in place."""


def replace_section(report, heading, section):
    """Puts SECTION, which starts with HEADING, into the file REPORT: in place
    of its earlier self (up to the next second-level heading), or at its
    end; the rest of REPORT stays as it is."""
    text = open(report).read()
    start = text.find(heading)
    if start < 0:
        text = text.rstrip("\n") + "\n\n" + section
    else:
        end = text.find("\n## ", start + len(heading))
        rest = "" if end < 0 else text[end + 1:]
        text = text[:start] + section + ("\n" + rest if rest else "")
    open(report, "w").write(text)
