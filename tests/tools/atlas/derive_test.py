import unittest

import derive


def city(geonameid, name, cc, tz, population, lat=10.0, lon=20.0, admin1="01"):
    return {"geonameid": geonameid, "name": name, "lat": lat, "lon": lon, "cc": cc,
            "admin1": admin1, "population": population, "tz": tz}


OFFSETS = {"Asia/Kolkata": 330, "America/New_York": -300, "America/Chicago": -360,
           "Europe/Paris": 60}
NAMES = {"IN": "India", "US": "USA", "FR": "France"}


REGIONS = {"IN.16": "Maharashtra", "IN.34": "Bihar"}


def run(cities, countries=(), places=()):
    return derive.derive(cities, NAMES, list(countries), list(places), OFFSETS.__getitem__,
                         REGIONS.get)


class CoordinateTextTest(unittest.TestCase):
    def test_rounds_to_the_nearest_minute_with_two_digits(self):
        cases = [
            (28.65195, "N", "S", "28N39"),
            (77.23149, "E", "W", "77E14"),
            (-33.8688, "N", "S", "33S52"),
            (-74.006, "E", "W", "74W00"),
            (12.9999, "N", "S", "13N00"),   # 59.994' carries into the degree
            (8.0834, "N", "S", "8N05"),
            (-0.004, "E", "W", "0E00"),     # rounds to zero: no west letter
            (-179.99, "E", "W", "179W59"),
        ]
        for value, pos, neg, text in cases:
            with self.subTest(value=value):
                self.assertEqual(derive.coordinate_text(value, pos, neg), text)

    def test_zone_is_the_meridian_of_the_offset(self):
        cases = [(330, "82E30"), (-300, "75W00"), (345, "86E15"), (0, "0E00"),
                 (-210, "52W30"), (840, "210E00")]
        for minutes, text in cases:
            with self.subTest(minutes=minutes):
                self.assertEqual(derive.zone_meridian(minutes), text)


class StandardOffsetTest(unittest.TestCase):
    def test_daylight_saving_is_left_out_in_both_hemispheres(self):
        cases = [("Asia/Kolkata", 330), ("America/New_York", -300), ("Europe/Berlin", 60),
                 ("Australia/Sydney", 600), ("Pacific/Auckland", 720), ("Europe/Dublin", 0),
                 ("Asia/Kathmandu", 345)]
        for zone, minutes in cases:
            with self.subTest(zone=zone):
                self.assertEqual(derive.standard_offset_minutes(zone), minutes)


class DeriveTest(unittest.TestCase):
    SOURCE = [
        city(1, "Delhi", "IN", "Asia/Kolkata", 11000000, 28.65195, 77.23149),
        city(2, "Tiny Village", "IN", "Asia/Kolkata", 600),
        city(3, "New York City", "US", "America/New_York", 8800000),
        city(4, "Chicago", "US", "America/Chicago", 2700000),
        city(5, "Smallville", "US", "America/Chicago", 900),
        city(6, "Paris", "FR", "Europe/Paris", 2100000),
    ]

    def test_zones_and_places_of_a_first_derivation(self):
        countries, places = run(self.SOURCE)
        zones = {c["Country"]: c["Zone"] for c in countries}
        self.assertEqual(zones, {"India": "82E30", "France": "15E00",
                                 "USA (UTC-05:00)": "75W00", "USA (UTC-06:00)": "90W00"})
        by_name = {p["PlaceName"]: p for p in places}
        # All of India, elsewhere only the large places.
        self.assertEqual(sorted(by_name), ["Chicago", "Delhi", "New York City", "Paris", "Tiny Village"])
        ids = {c["Country"]: c["Country ID"] for c in countries}
        self.assertEqual(by_name["Chicago"]["Country ID"], ids["USA (UTC-06:00)"])
        self.assertEqual((by_name["Delhi"]["Latitude"], by_name["Delhi"]["Longitude"]), ("28N39", "77E14"))
        self.assertEqual(by_name["Delhi"]["Region"], "IN.01")

    def test_a_second_derivation_keeps_every_id_and_row(self):
        countries, places = run(self.SOURCE)
        place_ids = {p["GeoNameID"]: p["Place ID"] for p in places}
        zone_ids = {c["Country"]: c["Country ID"] for c in countries}

        # Paris leaves the source, Lyon and a new French offset arrive.
        changed = [c for c in self.SOURCE if c["name"] != "Paris"] + [
            city(7, "Lyon", "FR", "Europe/Paris", 500000),
            city(8, "Cayenne", "FR", "America/New_York", 60000),
        ]
        countries2, places2 = run(changed, countries, places)
        new_place_ids = {p["GeoNameID"]: p["Place ID"] for p in places2}
        for geonameid, place_id in place_ids.items():
            self.assertEqual(new_place_ids[geonameid], place_id)
        top = max(map(int, place_ids.values()))
        self.assertEqual({new_place_ids["7"], new_place_ids["8"]}, {str(top + 1), str(top + 2)})

        zones2 = {c["Country ID"]: c["Country"] for c in countries2}
        # France now has two offsets: same id, name with its offset.
        self.assertEqual(zones2[zone_ids["France"]], "France (UTC+01:00)")
        self.assertIn("France (UTC-05:00)", zones2.values())
        self.assertEqual(len(set(zones2)), len(countries2))


class NamesTest(unittest.TestCase):
    def test_latin_names_keep_their_letters_others_fall_back_to_ascii(self):
        cases = [("Ürümqi", "Urumqi", "Ürümqi"), ("Köln", "Koeln", "Köln"),
                 ("Ko\u0308ln", "Koln", "Köln"),  # composed
                 ("Kalimpong, Крукети", "Kalimpong, Kruketi", "Kalimpong, Kruketi"),
                 ("", "Nowhere", "Nowhere")]
        for name, ascii_name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(derive.place_name(name, ascii_name), expected)

    def test_every_place_of_a_zone_gets_its_own_name(self):
        source = [
            city(1, "Aurangabad", "IN", "Asia/Kolkata", 1200000, 19.88, 75.34, admin1="16"),
            city(2, "Aurangābād", "IN", "Asia/Kolkata", 100000, 24.75, 84.37, admin1="34"),
            # Same region: the coordinates tell them apart.
            city(3, "Rampur", "IN", "Asia/Kolkata", 5000, 25.0, 85.0, admin1="34"),
            city(4, "rampur", "IN", "Asia/Kolkata", 4000, 26.0, 86.0, admin1="34"),
            # Listed twice at one spot: numbered.
            city(5, "Twin", "IN", "Asia/Kolkata", 700, 20.0, 80.0, admin1="99"),
            city(6, "Twin", "IN", "Asia/Kolkata", 700, 20.0, 80.0, admin1="99"),
            # One per zone: no region.
            city(7, "Columbus", "US", "America/New_York", 900000),
            city(8, "Columbus", "US", "America/Chicago", 50000),
            city(9, "Delhi", "IN", "Asia/Kolkata", 11000000),
        ]
        countries, places = run(source)
        names = {p["GeoNameID"]: p["PlaceName"] for p in places}
        self.assertEqual(names, {
            "1": "Aurangabad, Maharashtra", "2": "Aurangābād, Bihar",
            "3": "Rampur, Bihar (25N00 85E00)", "4": "rampur, Bihar (26N00 86E00)",
            "5": "Twin (20N00 80E00) 1", "6": "Twin (20N00 80E00) 2",
            "7": "Columbus", "8": "Columbus", "9": "Delhi"})

        # A second derivation names them alike: regions are never added twice.
        countries2, places2 = run(source, countries, places)
        self.assertEqual({p["GeoNameID"]: p["PlaceName"] for p in places2}, names)

        # A place that leaves the source keeps its row and name; the one left
        # alone of its name loses the region.
        _, places3 = run([c for c in source if c["geonameid"] != 2], countries, places)
        names3 = {p["GeoNameID"]: p["PlaceName"] for p in places3}
        self.assertEqual((names3["1"], names3["2"]), ("Aurangabad", "Aurangābād, Bihar"))

    def test_a_region_is_named_by_the_cities_of_its_places(self):
        cities = [city(1, "Pune", "IN", "Asia/Kolkata", 3000000, 18.52, 73.86, admin1="16"),
                  city(2, "Nashik", "IN", "Asia/Kolkata", 1500000, 20.00, 73.79, admin1="16"),
                  city(3, "Gaya", "IN", "Asia/Kolkata", 400000, 24.79, 85.00, admin1="34")]
        region_cities = [
            ("IN", 18.53, 73.85, "MH", "pune"),
            ("IN", 20.01, 73.78, "MH", "nashik"),
            # Nearer to Gaya than its namesake, but another name: the namesake counts.
            ("IN", 24.79, 85.001, "JH", "somewhere"),
            ("IN", 24.80, 85.01, "BR", "gaya"),
        ]
        name_of = derive.region_namer(cities, region_cities,
                                      {("IN", "MH"): "Maharashtra", ("IN", "BR"): "Bihar",
                                       ("IN", "JH"): "Jharkhand"})
        self.assertEqual(name_of("IN.16"), "Maharashtra")
        self.assertEqual(name_of("IN.34"), "Bihar")
        self.assertIsNone(name_of("IN.99"))
        self.assertEqual(name_of("CN.04"), "Jiangsu")


if __name__ == "__main__":
    unittest.main()
