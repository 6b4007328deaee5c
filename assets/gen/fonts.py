"""Fonts and their licences, copied from Debian's font packages."""

import shutil


def make(row, target):
    shutil.copyfile(row.args["src"], target)
