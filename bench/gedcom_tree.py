#!/usr/bin/env python3
"""Writes a family tree as GEDCOM 5.5.1 (UTF-8, LF) as genealogy programs export one, of about
BYTES bytes: generations of families with their children, each person with a name, sex, birth,
christening, death and burial events with dates, places and cited pages of sources, occupations,
residences, census entries, a change date, and some notes (in place and shared, with CONT and
CONC lines) and multimedia links; then the families, sources, repositories, shared notes and
multimedia records.

usage: gedcom_tree.py BYTES OUTPUT
"""
import random
import sys

SURNAMES = ["Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson", "Davies", "Robinson",
            "Wright", "Thompson", "Evans", "Walker", "White", "Roberts", "Green", "Hall", "Wood",
            "Jackson", "Clarke", "O'Neill", "Fitzgerald", "Ashworth", "Müller", "Løvgren", "Núñez"]
MALE = ["John", "William", "Thomas", "James", "George", "Henry", "Charles", "Joseph", "Robert",
        "Edward", "Samuel", "Richard", "Søren", "José"]
FEMALE = ["Mary", "Elizabeth", "Sarah", "Ann", "Jane", "Emma", "Alice", "Eliza", "Margaret",
          "Hannah", "Martha", "Ellen", "Zoë", "Agnès"]
PLACES = ["Canterbury, Kent, England", "Manchester, Lancashire, England", "Leeds, Yorkshire, England",
          "Croydon, Surrey, England", "Exeter, Devon, England", "Stepney, Middlesex, England",
          "Bolton le Moors, Lancashire, England", "Tunbridge Wells, Kent, England",
          "Dublin, County Dublin, Ireland", "Cork, County Cork, Ireland", "Aarhus, Jylland, Denmark"]
CHURCHES = ["St Mary", "St Peter", "Holy Trinity", "St John the Baptist", "All Saints", "Christ Church"]
OCCUPATIONS = ["Agricultural Labourer", "Farmer", "Cotton Weaver", "Coal Miner", "House Servant",
               "Carpenter", "Dressmaker", "Blacksmith", "Laundress", "Railway Porter", "Shoemaker",
               "Grocer", "Schoolmistress", "Clerk in Holy Orders"]
STREETS = ["High Street", "Church Lane", "Mill Road", "The Green", "Back Lane", "Station Road",
           "Queen Street", "Bridge End", "Union Row", "Kings Arms Yard"]
CAUSES = ["Consumption", "Old age", "Bronchitis", "Scarlet fever", "Accident in the mine", "Childbirth"]
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
WORDS = ("the family lived in the parish for many years and the register shows several entries "
         "for them which agree with the census returns although the spelling of the surname "
         "varies between the clerks and some ages are given loosely as was usual at the time").split()


class Tree:
    def __init__(self, rnd):
        self.rnd = rnd
        self.out = []
        self.size = 0
        self.persons = []   # (id, sex, birth year, surname)
        self.families = []  # (id, husband, wife, children, marriage year)
        self.sources = 0
        self.notes = 0
        self.objects = 0

    def line(self, text):
        self.out.append(text)
        self.size += len(text.encode("utf-8")) + 1

    def date(self, year, about=False):
        r = self.rnd
        if about or r.random() < 0.08:
            return "ABT %d" % year
        if r.random() < 0.1:
            return str(year)
        return "%d %s %d" % (r.randint(1, 28), r.choice(MONTHS), year)

    def text(self, words):
        return " ".join(self.rnd.choice(WORDS) for _ in range(words)).capitalize() + "."

    def long_text(self, first, level, words):
        """A text over lines of at most 80 bytes after `first`, the line that starts it: CONC where
        a line is cut, CONT at its breaks, both at `level`."""
        r = self.rnd
        tag = None
        for p in (self.text(r.randint(8, words)) for _ in range(r.randint(1, 3))):
            while p:
                piece, p = p[:70], p[70:]
                self.line(first + piece if tag is None else "%d %s %s" % (level, tag, piece))
                tag = "CONC"
            tag = "CONT"

    def citation(self, level):
        r = self.rnd
        self.line("%d SOUR @S%d@" % (level, r.randint(1, self.sources)))
        self.line("%d PAGE Folio %d, entry %d" % (level + 1, r.randint(1, 400), r.randint(1, 60)))
        if r.random() < 0.5:
            self.line("%d QUAY %d" % (level + 1, r.randint(0, 3)))

    def event(self, tag, year, place, cause=None):
        r = self.rnd
        self.line("1 " + tag)
        self.line("2 DATE " + self.date(year))
        self.line("2 PLAC " + place)
        if cause:
            self.line("2 CAUS " + cause)
        if r.random() < 0.7:
            self.citation(2)

    def person(self, pid, sex, year, surname, famc, fams):
        r = self.rnd
        given = [r.choice(MALE if sex == "M" else FEMALE) for _ in range(r.choice([1, 1, 2]))]
        place = r.choice(PLACES)
        self.line("0 @I%d@ INDI" % pid)
        self.line("1 NAME %s /%s/" % (" ".join(given), surname))
        self.line("2 GIVN " + " ".join(given))
        self.line("2 SURN " + surname)
        self.line("1 SEX " + sex)
        self.event("BIRT", year, place)
        if r.random() < 0.6:
            self.event("CHR", year, r.choice(CHURCHES) + ", " + place)
        death = year + r.randint(1, 85)
        if death < 1950:
            self.event("DEAT", death, r.choice(PLACES), r.choice(CAUSES) if r.random() < 0.3 else None)
            if r.random() < 0.7:
                self.event("BURI", death, r.choice(CHURCHES) + ", " + place)
        self.line("1 OCCU " + r.choice(OCCUPATIONS))
        for census in range(1841 + (year - 1841) // 10 * 10 + 10 if year > 1841 else 1841, min(death, 1912), 10):
            if r.random() < 0.5:
                self.line("1 CENS")
                self.line("2 DATE %d" % census)
                self.line("2 PLAC " + place)
                self.line("2 ADDR %d %s" % (r.randint(1, 120), r.choice(STREETS)))
                self.citation(2)
        if r.random() < 0.3:
            self.line("1 RESI")
            self.line("2 DATE %d" % (year + 25))
            self.line("2 ADDR %d %s" % (r.randint(1, 120), r.choice(STREETS)))
        if r.random() < 0.15:
            self.long_text("1 NOTE ", 2, 60)
        if r.random() < 0.1:
            self.line("1 NOTE @N%d@" % r.randint(1, self.notes))
        if r.random() < 0.08:
            self.line("1 OBJE")
            self.line("2 FILE photos/I%d.jpg" % pid)
            self.line("2 FORM jpg")
            self.line("2 TITL Portrait of %s %s" % (given[0], surname))
        if r.random() < 0.04:
            self.line("1 OBJE @O%d@" % r.randint(1, self.objects))
        if famc:
            self.line("1 FAMC @F%d@" % famc)
        for f in fams:
            self.line("1 FAMS @F%d@" % f)
        self.line("1 _UID %032X" % r.getrandbits(128))
        self.line("1 CHAN")
        self.line("2 DATE %s" % self.date(r.randint(2005, 2024)))
        self.line("3 TIME %02d:%02d:%02d" % (r.randint(0, 23), r.randint(0, 59), r.randint(0, 59)))

    def plan(self, persons):
        """Founding couples, then generations: each couple's children marry into the next."""
        r = self.rnd
        singles = []  # (id, sex, year, surname) not yet married
        fams = {}     # person id -> families as a spouse
        famc = {}     # person id -> family as a child

        def add(sex, year, surname, parents=None):
            pid = len(self.persons) + 1
            self.persons.append((pid, sex, year, surname))
            if parents:
                famc[pid] = parents
            return pid

        while len(self.persons) < persons:
            if len(singles) < 2 or r.random() < 0.15:
                year = r.randint(1760, 1800)
                singles.append((add("M", year, r.choice(SURNAMES)), "M", year, None))
                singles.append((add("F", year + r.randint(-5, 5), r.choice(SURNAMES)), "F", year, None))
            men = [s for s in singles if s[1] == "M"]
            women = [s for s in singles if s[1] == "F"]
            if not men or not women:
                singles.append((add("F" if men else "M", r.randint(1760, 1800), r.choice(SURNAMES)),
                                "F" if men else "M", 1780, None))
                continue
            husband = men[r.randrange(len(men))]
            wife = women[r.randrange(len(women))]
            singles.remove(husband)
            singles.remove(wife)
            fid = len(self.families) + 1
            surname = self.persons[husband[0] - 1][3]
            year = self.persons[husband[0] - 1][2] + r.randint(20, 30)
            children = []
            for _ in range(r.choice([0, 1, 2, 3, 4, 5, 6, 8])):
                year += r.randint(1, 3)
                sex = r.choice("MF")
                child = add(sex, year, surname, fid)
                children.append(child)
                if year < 1930 and r.random() < 0.6:
                    singles.append((child, sex, year, None))
            for p in (husband[0], wife[0]):
                fams.setdefault(p, []).append(fid)
            self.families.append((fid, husband[0], wife[0], children, year - 2))
        return famc, fams

    def write(self, persons):
        r = self.rnd
        self.sources = max(5, persons // 40)
        self.notes = max(5, persons // 60)
        self.objects = max(5, persons // 200)
        famc, fams = self.plan(persons)
        for line in ["0 HEAD", "1 SOUR FAMILY_TREE_MAKER", "2 VERS 24.2", "2 NAME Family Tree Maker",
                     "2 CORP The Software MacKiev Company", "1 DEST GED55", "1 DATE 14 MAR 2024",
                     "2 TIME 10:21:07", "1 SUBM @U1@", "1 FILE tree.ged", "1 GEDC", "2 VERS 5.5.1",
                     "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "1 LANG English",
                     "0 @U1@ SUBM", "1 NAME Jane Researcher", "1 ADDR 4 Archive Row", "2 CITY York"]:
            self.line(line)
        for pid, sex, year, surname in self.persons:
            self.person(pid, sex, year, surname, famc.get(pid), fams.get(pid, []))
        for fid, husband, wife, children, year in self.families:
            self.line("0 @F%d@ FAM" % fid)
            self.line("1 HUSB @I%d@" % husband)
            self.line("1 WIFE @I%d@" % wife)
            for c in children:
                self.line("1 CHIL @I%d@" % c)
            self.line("1 MARR")
            self.line("2 DATE " + self.date(year))
            self.line("2 PLAC " + r.choice(CHURCHES) + ", " + r.choice(PLACES))
            if r.random() < 0.6:
                self.citation(2)
            if r.random() < 0.03:
                self.line("1 DIV Y")
            self.line("1 CHAN")
            self.line("2 DATE %s" % self.date(r.randint(2005, 2024)))
        repositories = max(2, self.sources // 20)
        for s in range(1, self.sources + 1):
            self.line("0 @S%d@ SOUR" % s)
            self.line("1 TITL Parish register of %s, %s, volume %d" % (r.choice(CHURCHES), r.choice(PLACES), s))
            self.line("1 AUTH The incumbent")
            self.line("1 PUBL Manuscript, County Record Office")
            self.line("1 REPO @R%d@" % r.randint(1, repositories))
            if r.random() < 0.5:
                self.long_text("1 NOTE ", 2, 30)
        for n in range(1, repositories + 1):
            self.line("0 @R%d@ REPO" % n)
            self.line("1 NAME %s Record Office" % r.choice(PLACES).split(", ")[1])
            self.line("1 ADDR County Hall")
        for n in range(1, self.notes + 1):
            self.long_text("0 @N%d@ NOTE " % n, 1, 50)
        for o in range(1, self.objects + 1):
            self.line("0 @O%d@ OBJE" % o)
            self.line("1 FILE scans/register_%d.jpg" % o)
            self.line("2 FORM jpg")
            self.line("2 TITL Register page %d" % o)
        self.line("0 TRLR")


def main():
    size, output = int(sys.argv[1]), sys.argv[2]
    # About 900 bytes a person with its share of the families and other records: a first tree
    # gives the figure of this seed, the second is cut to the size asked for.
    persons = max(20, size // 900)
    tree = Tree(random.Random(1851))
    tree.write(persons)
    if tree.size < size * 0.97 or tree.size > size * 1.03:
        persons = max(20, int(persons * size / tree.size))
        tree = Tree(random.Random(1851))
        tree.write(persons)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(tree.out) + "\n")


if __name__ == "__main__":
    main()
