"""Every module of drawers, named once; importing it registers them all."""

from gen import animals, brand, figures, games, scenes, things, ui

MODULES = (animals, brand, figures, games, scenes, things, ui)
