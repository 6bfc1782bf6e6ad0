#!/usr/bin/env python3
"""Writes a 20-column census transcription as the program saves it (every field quoted, LF).

usage: census_csv.py ROWS OUTPUT
"""
import random
import sys

TITLES = ["Piece", "Folio", "Page", "Schedule", "House", "Address", "Surname", "Forenames",
          "Relationship", "Condition", "Sex", "Age", "Occupation", "Employment", "Birth County",
          "Birth Place", "Disability", "Language", "Notes", "Image"]
STREETS = ["High Street", "Church Lane", "Mill Road", "The Green", "Back Lane", "Station Road",
           "Queen Street", "Bridge End", "Union Row", "Kings Arms Yard"]
SURNAMES = ["Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson", "Davies",
            "Robinson", "Wright", "Thompson", "Evans", "Walker", "White", "Roberts", "Green",
            "Hall", "Wood", "Jackson", "Clarke", "O'Neill", "Fitzgerald", "Ashworth"]
FORENAMES = ["John", "William", "Mary", "Elizabeth", "Thomas", "Sarah", "James", "Ann",
             "George", "Jane", "Henry", "Emma", "Charles", "Alice", "Joseph", "Eliza",
             "Mary Ann", "John Thomas", "Sarah Jane"]
RELATIONS = ["Head", "Wife", "Son", "Daur", "Servant", "Lodger", "Visitor", "Grandson", "Mother"]
CONDITIONS = ["Mar", "Unm", "Wid", ""]
OCCUPATIONS = ["Ag Lab", "Scholar", "", "Farmer of 120 acres", "Cotton Weaver", "Coal Miner",
               "House Servant", "Carpenter", "Dressmaker", "Blacksmith", "Laundress",
               "Railway Porter", "Shoemaker", "Grocer", "At Home"]
COUNTIES = ["Kent", "Lancashire", "Yorkshire", "Surrey", "Ireland", "Devon", "Middlesex"]
PLACES = ["Canterbury", "Manchester", "Leeds", "Croydon", "Dublin", "Exeter", "Stepney",
          "Bolton le Moors", "Tunbridge Wells"]


def quoted(value):
    return '"' + value.replace('"', '""') + '"'


def main():
    rows, output = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(1851)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write(",".join(quoted(t) for t in TITLES) + "\n")
        schedule = 0
        for r in range(rows):
            if r % 5 == 0:
                schedule += 1
                street = rnd.choice(STREETS)
                surname = rnd.choice(SURNAMES)
            fields = [
                "RG9/%d" % (400 + r // 20000), str(1 + r // 400 % 200), str(1 + r // 20 % 40),
                str(schedule), str(1 + schedule % 150), street, surname, rnd.choice(FORENAMES),
                rnd.choice(RELATIONS), rnd.choice(CONDITIONS), rnd.choice("MF"), str(rnd.randint(0, 89)),
                rnd.choice(OCCUPATIONS), rnd.choice(["", "", "Employer", "Worker"]), rnd.choice(COUNTIES),
                rnd.choice(PLACES), rnd.choice(["", "", "", "", "Deaf"]), "",
                rnd.choice(["", "", "", "", "see note"]), "img%05d.jpg" % (r // 25),
            ]
            out.write(",".join(quoted(f) for f in fields) + "\n")


if __name__ == "__main__":
    main()
