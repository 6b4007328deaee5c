"""The drawers by name. Maker modules register into it; it imports none of them."""

MAKERS = {}


def maker(name):
    """Registers a drawer: fn(ctx, w, h, args) paints one picture or one sheet frame."""
    def register(fn):
        MAKERS[name] = fn
        return fn
    return register


def drawer(name):
    """The drawer registered under name (the maker modules are loaded by gen.makers)."""
    return MAKERS[name]


def draw_maker(ctx, name, x, y, w, h, scale=1.0, **args):
    """Paints another drawer's picture into the box (x, y, w, h); with a scale, the drawer
    paints at its own size (w / scale by h / scale) and the result is shrunk to the box."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    a = {"frame": 0, "frames": 1}
    a.update({k: str(v) for k, v in args.items()})
    drawer(name)(ctx, w / scale, h / scale, a)
    ctx.restore()
