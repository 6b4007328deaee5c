"""The mascot Lulo, drawn on the brand pictures, the games and the icon."""

from gen.draw import hexc, C, darker, p_ellipse, fill_shape, ellipse, smooth, stroke_path, curve


LULO = hexc("ffad3b")


LULO_BELLY = hexc("fff0c8")


def mascot(ctx, cx, cy, s, eyes=True, mood="smile", wave=True):
    """Lulo, a round orange cub, fitted so that (cx, cy) is its middle and s its half height."""
    r = s * 0.513
    mascot_at(ctx, cx - 0.1 * r, cy - 0.76 * r, r, eyes=eyes, mood=mood, wave=wave)


def mascot_at(ctx, hx, hy, r, eyes=True, mood="smile", wave=True, reach=False):
    """Lulo with its head centred on (hx, hy), head radius r; the eyes sit at
    (hx - 0.09 r, hy - 0.14 r), two of them over a width of 1.34 r."""
    lw = max(2.5, r * 0.05)
    bx, by = hx + 0.23 * r, hy + 1.66 * r
    # feet
    for dx in (-0.45, 0.5):
        ellipse(ctx, bx + dx * r, by + 0.9 * r, r * 0.36, r * 0.2, darker(LULO, 0.1), lw=lw)
    # arms: the left one reaches out (to the star on the splash) or rests, the right one waves
    if reach:
        ctx.save()
        ctx.translate(bx - 1.13 * r, by - 0.74 * r)
        ctx.rotate(-0.58)
        ellipse(ctx, 0, 0, r * 0.22, r * 0.45, LULO, lw=lw)
        ctx.restore()
    else:
        ellipse(ctx, bx - 0.95 * r, by + 0.05 * r, r * 0.22, r * 0.36, LULO, lw=lw)
    if wave:
        ctx.save()
        ctx.translate(bx + 0.95 * r, by - 0.35 * r)
        ctx.rotate(-0.7)
        ellipse(ctx, 0, 0, r * 0.22, r * 0.42, LULO, lw=lw)
        ctx.restore()
    else:
        ellipse(ctx, bx + 0.95 * r, by + 0.05 * r, r * 0.22, r * 0.36, LULO, lw=lw)
    fill_shape(ctx, lambda c: p_ellipse(c, bx, by, r, r * 0.9), LULO, lw=lw, grad_dir="r")
    ellipse(ctx, bx + 0.05 * r, by + 0.15 * r, r * 0.58, r * 0.52, LULO_BELLY, lw=0, grad=False)
    # ears, head and the leaf sprout
    for dx in (-0.78, 0.8):
        ellipse(ctx, hx + dx * r, hy - 0.82 * r, r * 0.32, r * 0.32, LULO, lw=lw)
        ellipse(ctx, hx + dx * r, hy - 0.82 * r, r * 0.16, r * 0.16, hexc("ff8a8a"), lw=0)
    fill_shape(ctx, lambda c: p_ellipse(c, hx, hy, r, r * 0.95), LULO, lw=lw, grad_dir="r")
    smooth(ctx, [(hx - r * 0.05, hy - r * 0.92), (hx + r * 0.12, hy - r * 1.3), (hx + r * 0.45, hy - r * 1.34),
                 (hx + r * 0.28, hy - r * 1.08)], C["green"], lw=lw * 0.8)
    fx, fy = hx - 0.09 * r, hy - 0.14 * r
    if eyes:
        eye_pair(ctx, fx, fy, r * 1.34, closed=(mood == "closed"), dizzy=(mood == "dizzy"))
    ctx.set_source_rgba(*C["pink"], 0.7)
    for dx in (-0.62, 0.62):
        p_ellipse(ctx, fx + dx * r, fy + r * 0.5, r * 0.15, r * 0.09)
        ctx.fill()
    ellipse(ctx, fx, fy + r * 0.36, r * 0.07, r * 0.05, hexc("8a4a2a"), lw=0)
    if mood == "ouch":
        ellipse(ctx, fx, fy + r * 0.6, r * 0.1, r * 0.12, darker(C["red"], 0.3), lw=0)
    else:
        curve(ctx, [(fx - r * 0.2, fy + r * 0.5), (fx, fy + r * 0.64), (fx + r * 0.2, fy + r * 0.5)],
              C["dark"], lw * 1.1)


def eye_pair(ctx, cx, cy, width, closed=False, dizzy=False):
    """Two big round eyes, as on the mascot's eye sheet; width spans both eyes."""
    r = width * 0.22
    for dx in (-0.225, 0.225):
        ex = cx + dx * width
        if closed:
            curve(ctx, [(ex - r * 0.8, cy), (ex, cy + r * 0.45), (ex + r * 0.8, cy)], C["dark"],
                  max(2, r * 0.22))
        elif dizzy:
            stroke_path(ctx, lambda c, ex=ex: [c.arc(ex, cy, r * k, k * 5, k * 5 + 5)
                                                for k in (0.3, 0.6, 0.9)], C["dark"], max(2, r * 0.15))
        else:
            ellipse(ctx, ex, cy, r, r * 1.15, (1, 1, 1), lw=max(1.5, r * 0.1), ocolor=C["dark"],
                    grad=False)
            ellipse(ctx, ex + r * 0.12, cy + r * 0.1, r * 0.55, r * 0.62, C["dark"], lw=0, grad=False)
            ellipse(ctx, ex + r * 0.3, cy - r * 0.15, r * 0.18, r * 0.18, (1, 1, 1), lw=0, grad=False)
