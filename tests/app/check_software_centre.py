#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The software-centre entry and the menu entry as a Chinese desktop reads
them: a name and summary in Simplified and Traditional Chinese, keywords
that searching 生物节律, 生物節律 or biorhythm finds, the licences, and
where the project and its bug tracker are.
Usage: check_software_centre.py <metainfo.xml> <entry.desktop>"""
import configparser
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
problems = []


def expect(condition, what):
    if not condition:
        problems.append(what)


component = ET.parse(sys.argv[1]).getroot()


def texts(tag):
    """The texts of the elements named `tag` anywhere, by language ("" untranslated)."""
    found = {}
    for element in component.iter(tag):
        found.setdefault(element.get(LANG, ""), []).append(element.text)
    return found


expect(component.findtext("project_license") == "GPL-3.0-or-later", "project_license")
expect(component.findtext("metadata_license") == "CC0-1.0", "metadata_license")
urls = {url.get("type"): url.text for url in component.findall("url")}
for kind in ("homepage", "bugtracker"):
    expect((urls.get(kind) or "").startswith("https://jiepaixing.org/"), f"url {kind}: {urls}")
names, summaries, keywords = texts("name"), texts("summary"), texts("keyword")
for language, name, word in (("zh_CN", "节拍星", "生物节律"), ("zh_TW", "節拍星", "生物節律"),
                             ("", "Jiepaixing", "biorhythm")):
    expect(names.get(language) == [name], f"name [{language}]: {names.get(language)}")
    expect(summaries.get(language), f"no summary [{language}]")
    expect(word in keywords.get(language, []), f"keyword {word} [{language}]: {keywords}")

entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(sys.argv[2], encoding="utf-8")
group = entry["Desktop Entry"]
expect(group.get("Name[zh_TW]") == "節拍星", "Name[zh_TW]")
expect(group.get("Comment[zh_TW]"), "Comment[zh_TW]")
for key, word in (("Keywords[zh_CN]", "生物节律"), ("Keywords[zh_TW]", "生物節律"),
                  ("Keywords", "biorhythm")):
    expect(word in group.get(key, "").split(";"), f"{key} lacks {word}")

if problems:
    print("FAIL:", "; ".join(problems))
    sys.exit(1)
print("ok")
