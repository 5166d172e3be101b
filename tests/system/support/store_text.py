"""Store files in the standard text, as far as tests need them: ASCII texts, numbers, and one member to a line."""
import json

_HEADER_RULE = "=" * 72


def dumps(entries):
    """Of a dict whose values are texts, numbers, booleans, dicts and lists."""
    return "".join(f"{address} {_value(value)}\n" for address, value in entries.items())


def _value(value):
    if isinstance(value, dict):
        return "{\n" + dumps(value) + "}"
    if isinstance(value, list):
        return "[\n" + "".join(_value(item) + "\n" for item in value) + "]"
    return json.dumps(value)


def load(path):
    """Dicts and lists of texts. A header is passed over."""
    body = path.read_text(encoding="utf-8").rpartition(_HEADER_RULE)[2]
    return _members(filter(None, map(str.strip, body.splitlines())))


def _members(lines):
    members = (line.split(None, 1) for line in iter(lambda: next(lines, "}"), "}"))
    return {address: _parse(text, lines) for address, text in members}


def _parse(text, lines):
    if text == "{":
        return _members(lines)
    if text == "[":
        return [_parse(line, lines) for line in iter(lambda: next(lines), "]")]
    return json.loads(text) if text[0] in '"{[' else text
