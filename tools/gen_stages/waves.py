# Building blocks for the stage scripts: a stage is a list of rows in absolute
# stage frames; the writer spreads them over the stage's script files.
#
# Row: (frame, type, x, y, to_x, to_y, speed) in screen pixels; the play field
# is x 120..520, y 0..480.

FIELD_L, FIELD_R, FIELD_MID = 120, 520, 320


class Stage:
    def __init__(self, number):
        self.number = number
        self.rows = []

    def add(self, frame, kind, x, y, tx, ty, speed):
        self.rows.append((int(frame), int(kind), float(x), float(y), float(tx), float(ty), int(speed)))

    # --- small fry ---------------------------------------------------------

    def vee(self, f, cx, n=5, dx=44, y=110, dy=14, speed=3, gap=6, kind=10):
        """A V of hovering scouts dropping in from the top edge, lowest in the middle."""
        for i in range(n):
            k = i - (n - 1) / 2
            x = cx + k * dx
            self.add(f + abs(k) * gap, kind, x, -20, x, y - abs(k) * dy, speed)

    def row(self, f, xs, y, speed=3, gap=8, kind=10, from_y=-20):
        """Scouts dropping into a straight row, one after another."""
        for i, x in enumerate(xs):
            self.add(f + i * gap, kind, x, from_y, x, y, speed)

    def sweep(self, f, x0, y0, targets, speed=3, gap=10, kind=10):
        """Scouts flying one after another from one point to a list of stations."""
        for i, (tx, ty) in enumerate(targets):
            self.add(f + i * gap, kind, x0, y0, tx, ty, speed)

    def stream(self, f, x0, y0, x1, y1, n, gap, speed, kind=11):
        """A line of fliers crossing the field along one straight course."""
        for i in range(n):
            self.add(f + i * gap, kind, x0, y0, x1, y1, speed)

    # --- single pieces -----------------------------------------------------

    def one(self, f, kind, x, y, tx=None, ty=None, speed=1):
        self.add(f, kind, x, y, x if tx is None else tx, y if ty is None else ty, speed)

    def drop(self, f, kind, x, ty, speed=2, from_y=-40):
        """Flies straight down from above the top edge to a station."""
        self.add(f, kind, x, from_y, x, ty, speed)

    def tank(self, f, kind, x, speed=1, from_y=-50):
        """Types 30 and 35: roll down the field from above its top edge."""
        self.add(f, kind, x, from_y, x, from_y, speed)

    def crosser(self, f, kind, y, from_left=True, speed=2):
        """Types 60 and 65: cross the field sideways, entering from under the frame."""
        x = 100 if from_left else 540
        self.add(f, kind, x, y, x, y, speed)

    def climber(self, f, kind, x, from_top=True, speed=1):
        """Types 61 and 66: run down (or up) the field."""
        y = -30 if from_top else 530
        self.add(f, kind, x, y, x, y, speed)

    def rammers(self, f, x0, stations, speed=4, gap=10, kind=80):
        for i, (tx, ty) in enumerate(stations):
            self.add(f + i * gap, kind, x0, -30, tx, ty, speed)


def strip_turret(stage, kind, strip_h, strip_y, strip_x):
    """A stage-2 turret fixed to the fortress strip: it wakes when strip row
    `strip_y` reaches the top of the field, at `strip_x` across the strip
    (0..400). Cells 0, 2, 5 and 6 are recomputed by the loader; they are written
    with the values it will use, for the reader's sake."""
    frame = int((strip_h - strip_y) / 0.5)
    stage.add(frame, kind, strip_x + 120, strip_y, strip_x, 45, 1)
