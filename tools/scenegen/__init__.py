"""Generator of the scenes, templates and small assets under assets/ (see tools/make_scenes.py)."""
