# The three stages of Quenmark, wave by wave. Frames are absolute stage frames
# (60 a second). Difficulty rises through the stages by density and by the
# enemy mix; Easy, Hard and Maniacs change the same waves through the game's
# difficulty rules.

from waves import Stage, strip_turret

# Stage-2 strip: heights of the pictures the background draws (strip A + B).
STRIP_H = 4780
STAGE2_END = int((960 + STRIP_H - 339) / 0.5)  # 10802: the head has arrived

L, M, R = 160, 320, 480  # left, middle and right lanes


def stage1():
    """The outer isles: scouts, gun tanks and the mercenary wing's escorts.
    About two minutes and forty seconds before the gunship arrives."""
    s = Stage(1)
    # Opening: scout flights that teach aimed shots.
    s.vee(60, M)
    s.vee(240, 220, n=3)
    s.vee(300, 420, n=3)
    s.stream(450, 130, -20, 470, 480, 6, 14, 3)
    s.stream(620, 510, -20, 170, 480, 6, 14, 3)
    # First power carrier, flanked by scouts.
    s.drop(780, 20, M, 120, speed=2)
    s.row(820, [170, 210, 430, 470], 80)
    s.row(1000, [160, 224, 288, 352, 416, 480], 70, gap=8)
    s.tank(1150, 30, 190)
    s.tank(1150, 30, 450)
    # Crossing lines from both edges.
    s.stream(1350, 125, 40, 515, 220, 5, 16, 3)
    s.stream(1380, 515, 90, 125, 270, 5, 16, 3)
    # A gunboat crosses the top, curtain of falling shots.
    s.crosser(1600, 60, 60, from_left=True, speed=2)
    s.vee(1700, M, n=3, y=90)
    # Two power carriers.
    s.drop(1850, 20, 230, 100, speed=2)
    s.drop(1880, 20, 410, 100, speed=2)
    # Divers.
    s.row(2150, [170, 250, 390, 470], 60, speed=3, gap=12, kind=15)
    s.vee(2380, M, y=100)
    s.tank(2400, 30, 240)
    s.tank(2400, 30, 400)
    s.stream(2560, 125, 60, 515, 160, 4, 16, 3)
    # Side gunboats: horizontal lines to thread.
    s.climber(2700, 61, 150, speed=2)
    s.climber(2760, 61, 490, speed=2)
    s.row(2720, [260, 320, 380], 90)
    s.stream(2980, 125, 30, 515, 230, 5, 14, 3)
    s.stream(3000, 515, 30, 125, 230, 5, 14, 3)
    # Mid-boss: the armoured gunboat. Nothing else while it rings the field.
    s.drop(3250, 50, M, 110, speed=2, from_y=-40)
    s.vee(3780, M, n=3, y=80)
    # Supply barge: harmless, worth a lot, guarded.
    s.drop(3900, 90, M, 130, speed=1, from_y=-50)
    s.row(3960, [180, 460], 100)
    s.row(4040, [220, 420], 150)
    s.stream(4100, 125, 20, 515, 160, 4, 16, 3)
    # Ring poppers.
    s.drop(4300, 40, 200, 90, speed=2)
    s.drop(4300, 40, 440, 90, speed=2)
    s.drop(4500, 40, M, 70, speed=2)
    # Homing ramships from both corners.
    s.rammers(4750, 150, [(170, 40), (200, 50), (230, 40)])
    s.rammers(4830, 490, [(470, 40), (440, 50), (410, 40)])
    s.tank(4950, 30, 200)
    s.tank(4990, 30, 440)
    s.stream(5000, 515, 20, 125, 200, 5, 16, 3)
    s.climber(5250, 61, 160, speed=2)
    s.crosser(5300, 60, 70, from_left=False, speed=2)
    # Wing pods of the gunship's own make: harmless hulls among scouts.
    s.drop(5550, 91, 210, 110, speed=1, from_y=-50)
    s.drop(5550, 91, 430, 110, speed=1, from_y=-50)
    s.row(5600, [160, 320, 480], 70)
    s.row(5750, [280, 360], 170, kind=15)
    s.vee(5880, M, n=3, y=90)
    # Three carriers at once.
    s.drop(6050, 20, 200, 100, speed=2)
    s.drop(6080, 20, M, 140, speed=2)
    s.drop(6110, 20, 440, 100, speed=2)
    s.rammers(6450, 140, [(160, 40), (190, 50)])
    s.rammers(6450, 500, [(480, 40), (450, 50)])
    s.vee(6500, M, y=110)
    s.crosser(6750, 60, 50, from_left=True, speed=2)
    s.crosser(6800, 60, 100, from_left=False, speed=2)
    s.drop(7050, 40, 180, 80, speed=2)
    s.drop(7080, 40, 460, 80, speed=2)
    s.row(7100, [260, 300, 340, 380], 60)
    s.row(7400, [160, 220, 280, 360, 420, 480], 60, speed=3, gap=10, kind=15)
    s.stream(7750, 125, 20, 515, 300, 5, 14, 3)
    s.stream(7760, 515, 20, 125, 300, 5, 14, 3)
    s.tank(7800, 30, 180)
    s.tank(7840, 30, M)
    s.tank(7880, 30, 460)
    s.drop(8150, 20, 230, 110, speed=2)
    s.drop(8150, 20, 410, 110, speed=2)
    s.climber(8200, 61, 150, speed=2)
    s.climber(8200, 61, 490, speed=2)
    # Finale: the gunship's outriders.
    s.rammers(8550, 150, [(170, 40), (200, 50), (230, 40)])
    s.rammers(8550, 490, [(470, 40), (440, 50), (410, 40)])
    s.vee(8700, 220, n=3)
    s.vee(8760, 420, n=3)
    s.drop(8900, 40, M, 80, speed=2)
    s.tank(8950, 30, 200)
    s.tank(8950, 30, 440)
    s.stream(8860, 515, 30, 125, 260, 4, 16, 3)
    s.row(9020, [200, 440], 80, kind=15)
    s.vee(9200, M, n=7, dx=40, y=120)
    s.stream(9350, 125, 20, 515, 200, 4, 16, 3)
    s.stream(9350, 515, 20, 125, 200, 4, 16, 3)
    # End marker: the gunship comes 521 frames after this row.
    s.one(9600, 0, M, -50)
    return s


def stage2():
    """The fortress walls: turrets fixed to the scrolling strip, mine fields,
    the sprinkler and the spiral gunboats, up to the great head. Ends when the
    strip has brought the head down (frame 10802)."""
    s = Stage(2)

    def turrets(frame, xs, kind=100):
        y = (STRIP_H - frame / 2)
        for x in xs:
            strip_turret(s, kind, STRIP_H, y, x)

    s.vee(120, M)
    s.stream(300, 125, 30, 515, 250, 5, 14, 3)
    s.stream(330, 515, 30, 125, 250, 5, 14, 3)
    s.drop(520, 25, 230, 100, speed=2)
    s.drop(540, 25, 410, 100, speed=2)
    turrets(760, [70, 330])
    s.tank(950, 35, 190)
    s.tank(1000, 35, 450)
    s.row(1000, [270, 370], 80)
    turrets(1100, [150, 250])
    s.drop(1250, 45, 200, 90, speed=2)
    s.drop(1250, 45, 440, 90, speed=2)
    turrets(1560, [50, 200, 350])
    s.crosser(1750, 65, 70, from_left=True, speed=2)
    s.vee(1780, M, n=3, y=150)
    for i, x in enumerate([180, 260, 380, 460]):
        s.drop(2050 + i * 25, 85, x, 40 + (i % 2) * 30, speed=2)
    s.row(2150, [220, 420], 100)
    turrets(2000, [20, 380])
    s.vee(1900, 220, n=3)
    s.stream(2250, 515, 30, 125, 230, 5, 14, 3)
    turrets(2450, [60, 340])
    turrets(2460, [200], kind=105)
    s.row(2700, [180, 260, 380, 460], 60, speed=3, gap=10, kind=15)
    s.stream(2900, 125, 20, 515, 160, 4, 16, 3)
    # Mid-boss: the sprinkler.
    s.drop(3150, 55, M, 100, speed=2, from_y=-40)
    s.row(3450, [170, 470], 130)
    # A dormant war machine drifts by: no guns, thick armour, big reward.
    s.drop(3750, 75, M, 130, speed=1, from_y=-60)
    s.climber(3800, 66, 150, speed=1)
    s.climber(3800, 66, 490, speed=1)
    s.vee(3950, M, n=3, y=220, dx=60)
    turrets(4000, [30, 370])
    turrets(4300, [80, 320])
    s.drop(4350, 25, 200, 110, speed=2)
    s.drop(4380, 25, M, 150, speed=2)
    s.drop(4410, 25, 440, 110, speed=2)
    s.tank(4750, 35, 170)
    s.tank(4800, 35, M)
    s.tank(4850, 35, 470)
    s.stream(4800, 515, 20, 125, 200, 4, 16, 3)
    turrets(5200, [40, 360])
    turrets(5210, [140, 260], kind=105)
    s.vee(5300, M, n=3, y=160)
    s.row(5450, [200, 440], 70, kind=15)
    turrets(5600, [120, 280])
    s.stream(5800, 125, 20, 515, 200, 4, 16, 3)
    s.stream(5820, 515, 20, 125, 200, 4, 16, 3)
    s.climber(5600, 66, 160, speed=1)
    s.crosser(5650, 65, 60, from_left=False, speed=2)
    # Mid-boss: the spiral gunboat.
    s.drop(6000, 70, M, 70, speed=3, from_y=-60)
    turrets(6700, [60, 200, 340])
    s.vee(6550, M, y=100)
    s.row(6700, [240, 400], 120)
    s.drop(6950, 45, 180, 80, speed=2)
    s.drop(6980, 45, M, 110, speed=2)
    s.drop(7010, 45, 460, 80, speed=2)
    for i, x in enumerate([220, 300, 340, 420]):
        s.drop(7200 + i * 20, 85, x, 50 + (i % 2) * 20, speed=2)
    turrets(7350, [100, 300])
    s.crosser(7500, 65, 60, from_left=True, speed=2)
    s.row(7650, [240, 320, 400], 90)
    s.crosser(7560, 65, 110, from_left=False, speed=2)
    s.drop(7850, 25, 230, 110, speed=2)
    s.drop(7850, 25, 410, 110, speed=2)
    s.row(7900, [160, 480], 70, kind=15)
    turrets(8250, [60, 340])
    turrets(8260, [200], kind=105)
    s.tank(8500, 35, 200)
    s.tank(8500, 35, 440)
    s.vee(8600, M, y=130)
    s.drop(8800, 45, M, 80, speed=2)
    turrets(8700, [20, 380])
    turrets(9050, [100, 300], kind=105)
    turrets(9060, [30, 370])
    s.stream(9200, 125, 20, 515, 220, 5, 14, 3)
    s.stream(9220, 515, 20, 125, 220, 5, 14, 3)
    for i, x in enumerate([200, 280, 360, 440]):
        s.drop(9350 + i * 20, 85, x, 40 + (i % 2) * 30, speed=2)
    s.drop(9700, 25, 230, 100, speed=2)
    s.drop(9720, 25, 410, 100, speed=2)
    s.vee(9900, M, n=3, y=90)
    turrets(9400, [160, 240])
    s.stream(10050, 125, 20, 515, 200, 4, 16, 3)
    # From here the head comes down into view (end 10802).
    return s


def stage3():
    """Into the fortress and out beyond it: the slow descent past the wreck
    (to frame 700), the tunnel rush at ten pixels a frame, the white-out
    (4100 to 4250) and deep space, where the rival waits."""
    s = Stage(3)

    def wall_gun(f, x):
        # Tunnel wall turret: rides the rushing wall past the heroine.
        s.add(f, 105, x, -30, x, 30, 10)

    def rising_gun(f, x):
        # Descent: the walls creep upward; a turret slides in from below.
        s.add(f, 105, x, 540, x, 470, 1)

    # Descent: the defenders regroup around the wreck.
    s.vee(80, M, y=100)
    rising_gun(120, 150)
    rising_gun(200, 490)
    for i, x in enumerate([200, 440]):
        s.drop(260 + i * 30, 28, x, 110, speed=2)
    s.stream(380, 125, 20, 515, 200, 5, 12, 3)
    rising_gun(420, 490)
    rising_gun(460, 150)
    s.drop(520, 28, M, 140, speed=2)
    s.rammers(600, 150, [(180, 40), (210, 50)])
    s.rammers(600, 490, [(460, 40), (430, 50)])
    # Tunnel: the walls rush by.
    for f, x in [(760, 145), (800, 495), (860, 145), (900, 495)]:
        wall_gun(f, x)
    s.stream(820, 200, -30, 300, 500, 6, 10, 6)
    s.stream(880, 440, -30, 340, 500, 6, 10, 6)
    s.crosser(1000, 65, 60, from_left=True, speed=3)
    s.row(1050, [220, 320, 420], 90)
    for f, x in [(1150, 145), (1170, 495), (1250, 145), (1270, 495)]:
        wall_gun(f, x)
    s.drop(1300, 56, M, 100, speed=2, from_y=-40)
    s.rammers(1500, 150, [(180, 40), (210, 50), (240, 40)])
    s.rammers(1540, 490, [(460, 40), (430, 50), (400, 40)])
    for i, x in enumerate([200, 280, 360, 440]):
        s.drop(1650 + i * 20, 28, x, 90 + (i % 2) * 40, speed=3)
    s.climber(1900, 66, 150, speed=2)
    s.climber(1900, 66, 490, speed=2)
    for f, x in [(2000, 145), (2040, 495), (2080, 145), (2120, 495)]:
        wall_gun(f, x)
    s.stream(2100, 125, -10, 515, 300, 6, 10, 5)
    s.tank(2200, 30, 230, speed=3)
    s.tank(2200, 30, 410, speed=3)
    # Tunnel mid-boss: the pursuer that keeps pace with the heroine.
    s.drop(2400, 96, M, 110, speed=2, from_y=-50)
    s.row(2700, [180, 460], 120)
    s.tank(2950, 35, 200, speed=2)
    s.tank(2990, 35, 440, speed=2)
    for f, x in [(3100, 145), (3120, 495), (3160, 145), (3180, 495)]:
        wall_gun(f, x)
    s.rammers(3250, 150, [(170, 40), (200, 50), (230, 40)])
    s.rammers(3250, 490, [(470, 40), (440, 50), (410, 40)])
    s.crosser(3400, 65, 50, from_left=False, speed=3)
    s.crosser(3430, 65, 100, from_left=True, speed=3)
    s.drop(3550, 56, 220, 90, speed=2, from_y=-40)
    s.drop(3600, 56, 420, 90, speed=2, from_y=-40)
    s.stream(3700, 125, -10, 515, 240, 5, 12, 5)
    s.stream(3720, 515, -10, 125, 240, 5, 12, 5)
    for f, x in [(3800, 145), (3830, 495), (3860, 145), (3890, 495)]:
        wall_gun(f, x)
    # White-out 4100..4250: nothing new flies in.
    # Deep space.
    s.vee(4320, M, y=110)
    s.drop(4450, 95, M, 120, speed=1, from_y=-50)
    s.rammers(4500, 150, [(180, 40), (210, 50)])
    s.rammers(4500, 490, [(460, 40), (430, 50)])
    for i, x in enumerate([180, 250, 390, 460]):
        s.drop(4800 + i * 20, 85, x, 40 + (i % 2) * 30, speed=2)
    for i, x in enumerate([210, 320, 430]):
        s.drop(5000 + i * 30, 28, x, 100 + (i % 2) * 40, speed=2)
    s.drop(5300, 45, 180, 80, speed=2)
    s.drop(5300, 45, 460, 80, speed=2)
    s.stream(5350, 125, 20, 515, 200, 5, 14, 3)
    s.row(5500, [200, 280, 360, 440], 60, speed=3, gap=10, kind=15)
    # Deep-space mid-boss: the spiral gunboat again, with the sprinkler behind.
    s.drop(5800, 70, M, 70, speed=3, from_y=-60)
    s.rammers(6100, 150, [(180, 40), (210, 50)])
    s.rammers(6100, 490, [(460, 40), (430, 50)])
    s.drop(6150, 28, 230, 120, speed=2)
    s.drop(6180, 28, 410, 120, speed=2)
    for i, x in enumerate([170, 290, 350, 470]):
        s.drop(6300 + i * 20, 85, x, 40 + (i % 2) * 30, speed=2)
    s.drop(6450, 55, M, 100, speed=2, from_y=-40)
    s.row(6500, [170, 470], 140)
    s.drop(7000, 40, 200, 90, speed=2)
    s.drop(7000, 40, 440, 90, speed=2)
    s.crosser(7050, 65, 160, from_left=True, speed=2)
    for i, x in enumerate([200, 260, 320, 380, 440]):
        s.drop(7300 + i * 20, 28, x, 90 + (i % 2) * 40, speed=2)
    s.climber(7600, 66, 150, speed=1)
    s.climber(7600, 66, 490, speed=1)
    s.vee(7650, M, n=3, y=80)
    s.drop(7900, 50, M, 110, speed=2, from_y=-40)
    s.rammers(8400, 150, [(170, 40), (200, 50), (230, 40)])
    s.rammers(8440, 490, [(470, 40), (440, 50), (410, 40)])
    for i, x in enumerate([190, 270, 370, 450]):
        s.drop(8500 + i * 20, 85, x, 40 + (i % 2) * 30, speed=2)
    s.drop(8700, 56, 220, 80, speed=2, from_y=-40)
    s.drop(8760, 56, 420, 80, speed=2, from_y=-40)
    s.stream(8900, 125, 20, 515, 260, 5, 14, 3)
    s.stream(8920, 515, 20, 125, 260, 5, 14, 3)
    # The rival's guard: a fortified pursuer over a derelict hull.
    s.drop(9150, 95, 220, 120, speed=1, from_y=-50)
    s.drop(9150, 95, 420, 120, speed=1, from_y=-50)
    s.drop(9500, 96, M, 90, speed=2, from_y=-50)
    s.row(9800, [180, 460], 150, kind=15)
    for i, x in enumerate([180, 260, 380, 460]):
        s.drop(10000 + i * 20, 28, x, 90 + (i % 2) * 40, speed=2)
    s.drop(10250, 45, 200, 80, speed=2)
    s.drop(10250, 45, 440, 80, speed=2)
    s.tank(10300, 35, M, speed=1)
    s.rammers(10500, 150, [(170, 40), (200, 50), (230, 40)])
    s.rammers(10500, 490, [(470, 40), (440, 50), (410, 40)])
    s.vee(10650, M, n=7, dx=40, y=120)
    s.one(10900, 0, M, -50)
    return s


# Script files of each stage: (name, first slot, time offset), in load order.
LAYOUT = {
    1: [("stage11", 0, 0), ("stage12", 100, 1200)],
    2: [("stage21", 0, 0), ("stage22", 30, 0), ("stage23", 40, 1000),
        ("stage24", 100, 0), ("stage26", 300, 1200), ("stage27", 400, 0)],
    3: [("stage31", 0, 3150), ("stage32", 50, 0), ("stage33", 250, 1600),
        ("stage34", 350, 4200)],
}
